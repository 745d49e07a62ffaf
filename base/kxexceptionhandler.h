#ifndef KX_BASE_KXEXCEPTIONHANDLER_H
#define KX_BASE_KXEXCEPTIONHANDLER_H

// The report point for internal failures such as a failed allocation. The containers call
// Exception before they print their own report; a registered handler's Reaction receives
// the type and the name of the failing operation. The registered handler must outlive its
// registration; nothing withdraws it.
class KxExceptionHandler {
public:
    enum EXCEPTIONTYPE {
        OUTOFMEMORY = 1  // the only condition that the library reports
    };

    virtual ~KxExceptionHandler();

    void Register(void);                                          // makes this object the process-wide handler
    static void Exception(EXCEPTIONTYPE type, const char *text);  // passes the report to the registered handler, if any
    virtual void Reaction(EXCEPTIONTYPE type, const char *text);  // what the handler does with a report; the base does nothing

    static KxExceptionHandler *defaultHandler;  // the registered handler, null at start
};

#endif
