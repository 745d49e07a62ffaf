/*
 * Reads and writes the small text files of network play: a list of server addresses, a welcome
 * text and a chat log. The address list and the welcome text share one line reader, whose callback
 * decides after each line whether to go on. The chat log instead holds its file open from start to
 * end, and starting it again first ends the log in progress.
 */
#include "net/wznetserverfiles.h"

#include <cstring>

#include "app/shared/wzfilename.h"
#include "base/kxtextinputstream.h"
#include "net/wznetpayload.h"
#include "os/kxfileio.h"

WzServerAddressLog::WzServerAddressLog(const wchar_t *fileName) : fileName(fileName != nullptr ? fileName : WzGetNetServerAddressHistoryFile()) {}

// Reads every line of a file that opens, whatever its length; KXFALSE when it does not open.
template <typename Each>
static KXBOOL ForEachLine(const std::wstring &fileName, Each each)
{
    KxFileIO::File file(fileName.c_str(), "r");
    if (file.Fp() == nullptr) {
        return KXFALSE;
    }
    KxTextFileInputStream in(file.Fp());
    KxString line;
    while (in.Gets(line) != nullptr && each(line)) {
    }
    return KXTRUE;
}

KXBOOL WzServerAddressLog::AddAddressToFile(const char *addressText, int port) const
{
    if (addressText == nullptr || strpbrk(addressText, "\r\n(") != nullptr) {
        return KXFALSE;
    }
    const std::string entry = std::string(addressText) + "(" + std::to_string(port) + ")";
    bool found = false;
    ForEachLine(fileName, [&](const KxString &line) {
        // The port is part of the comparison, so the same address with another port becomes a new
        // entry. Returning false at the first match ends the reading early.
        found = entry == line.Txt();
        return !found;
    });
    if (found) {
        return KXTRUE;
    }
    // A last line without its line feed gets one first, so the entry stays a line of its own.
    KxFileIO::File file(fileName.c_str(), "a+");
    if (file.Fp() == nullptr) {
        return KXFALSE;
    }
    // Seeking to one byte before the end fails on an empty file, which therefore gets no extra
    // line feed.
    const bool lastLineOpen = fseek(file.Fp(), -1, SEEK_END) == 0 && fgetc(file.Fp()) != '\n';
    // The seek is needed even though appending writes at the end anyway: C requires repositioning
    // between a read and a write on the same update stream.
    if (fseek(file.Fp(), 0, SEEK_END) != 0 || (lastLineOpen && fputc('\n', file.Fp()) == EOF) || fprintf(file.Fp(), "%s\n", entry.c_str()) < 0) {
        return KXFALSE;
    }
    // Buffered text may reach the disk only on closing, so a failed close counts as a failed
    // write.
    return file.Fclose() == KXOK ? KXTRUE : KXFALSE;
}

void WzServerAddressLog::ReadAddressFromFile(void)
{
    // Clearing first makes a second read replace the list instead of doubling it.
    address.CleanUp();
    ForEachLine(fileName, [&](const KxString &line) {
        // A zero byte ends an entry's text, as it ends the comparison when adding.
        if (line.Txt()[0] != 0) {
            address.Append(KxString(line.Txt()));
        }
        return true;
    });
}

KXBOOL WzLoadNetWelcomeMessage(KxString &text, const wchar_t *fileName)
{
    text.Set("");
    return ForEachLine(fileName, [&](const KxString &line) {
        // While the text is empty no separator is added, which is also what drops leading empty
        // lines; later ones survive as bare line feeds.
        if (text.Strlen() > 0) {
            text.Append("\n");
        }
        text.Append(line.Txt());
        // The length is tested after appending, so the text can end up longer than 257: lines of
        // 200 and 100 characters give 200, then 301, and reading stops there.
        return text.Strlen() < 257;
    });
}

namespace {

std::wstring Widen(const std::string &text)
{
    return std::wstring(text.begin(), text.end());
}

std::string TimeText(time_t now)
{
    char buf[64] = "";
    if (ctime_r(&now, buf) == nullptr) {
        // ctime_r ends its text with a line feed, so the fallback is a lone line feed to keep the
        // log's line layout the same.
        return "\n";
    }
    return buf;
}

std::string DateText(time_t now)
{
    struct tm t = {};
    if (localtime_r(&now, &t) == nullptr) {
        return "";
    }
    char buf[32];
    // tm_mon counts from 0 and tm_year from 1900, hence the additions; the zero padding keeps the
    // name at eight digits, so month 0 and day 5 end it in "0105".
    snprintf(buf, sizeof(buf), "%04d%02d%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
    return buf;
}

}  // namespace

KXBOOL WzNetChatLog::Start(const wchar_t *dir, const char *side, time_t now)
{
    End(now);
    const std::string date = DateText(now);
    const std::wstring name = std::wstring(dir) + L"/" + Widen(date) + Widen(side) + L".txt";
    fp = KxFileIO::Fopen(name.c_str(), "a");
    if (fp == nullptr && KxFileIO::MkDir(dir) == KXOK) {
        fp = KxFileIO::Fopen(name.c_str(), "a");
    }
    if (fp == nullptr) {
        return KXFALSE;
    }
    modeName = strcmp(side, "server") == 0 ? "Server" : "Client";
    fprintf(fp, "Start %s Mode\n%s\n%s\n", modeName.c_str(), date.c_str(), TimeText(now).c_str());
    return KXTRUE;
}

void WzNetChatLog::Write(const std::string &text)
{
    if (fp != nullptr) {
        fprintf(fp, "%s\n", WzNetPrintable(text).c_str());
    }
}

void WzNetChatLog::End(time_t now)
{
    if (fp != nullptr) {
        fprintf(fp, "End %s Mode\n%s\n\n\n", modeName.c_str(), TimeText(now).c_str());
        fclose(fp);
        fp = nullptr;
    }
}

WzNetChatLog::~WzNetChatLog()
{
    // Closes without the "End" lines, since no time is at hand here; a log that should carry them
    // needs End called first.
    if (fp != nullptr) {
        fclose(fp);
    }
}
