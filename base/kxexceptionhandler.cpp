#include "base/kxexceptionhandler.h"

KxExceptionHandler *KxExceptionHandler::defaultHandler = nullptr;

KxExceptionHandler::~KxExceptionHandler() {}

void KxExceptionHandler::Register(void)
{
    defaultHandler = this;
}

void KxExceptionHandler::Exception(EXCEPTIONTYPE type, const char *text)
{
    if (defaultHandler != nullptr) {
        defaultHandler->Reaction(type, text);
    }
}

void KxExceptionHandler::Reaction(EXCEPTIONTYPE, const char *) {}
