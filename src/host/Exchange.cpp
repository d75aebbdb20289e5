/*
 * Sends the "zez" requests to the host and reads its answers from the shared exchange buffers,
 * which the host fills from inside CallBack. Each request first empties MacroResultText. Commands
 * that carry more data than one text fill the other buffers before the request. An argument with a
 * zero character is never sent.
 */
#include "host/Exchange.h"

#include "host/Log.h"

namespace brimvale::host {

namespace {

bool Request(std::u16string_view command, std::u16string_view argument) {
    // Emptied before the zero check, so a refused request also leaves no answer text.
    Exchange().MacroResultText.clear();
    // The bridge passes zero-terminated texts, so the host would get the argument cut at a zero
    // character: an SQL text would lose its WHERE clause, a name would name something else.
    // Such a request is not sent; the caller sees the host's failure.
    if (argument.find(u'\0') != std::u16string_view::npos) {
        LogLine(u"Anfrage an den Host nicht gesendet (Nullzeichen im Text): " + std::u16string(command));
        return false;
    }
    return HostCallBack(u"zez", command, argument);
}

HostAnswer TextRequest(std::u16string_view command, std::u16string_view argument) {
    HostAnswer answer;
    answer.Ok = Request(command, argument);
    // Read only after the request, since the host writes it during CallBack; it is kept even when
    // Ok is false.
    answer.Text = Exchange().MacroResultText;
    return answer;
}

// E.g. -12 gives u"-12"; to_string yields ASCII characters only, so widening each char is exact.
std::u16string Decimal(int32_t value) {
    std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

} // namespace

HostAnswer Get(std::u16string_view expression) {
    return TextRequest(u"Get", expression);
}

bool Check(std::u16string_view expression) {
    return Request(u"Check", expression);
}

bool Set(std::u16string_view name, std::u16string_view value) {
    auto& exchange = Exchange();
    exchange.MacroDataText = value;
    exchange.MacroDataLength = -1;
    return Request(u"Set", name);
}

void DefineBasic(std::u16string_view info) {
    auto& exchange = Exchange();
    // LastDefineBasic is updated before the request, so after a failed request the same text is
    // not sent again.
    if (exchange.LastDefineBasic == info) return;
    exchange.LastDefineBasic = info;
    Request(u"DefineBasic", info);
}

HostAnswer DoSQL(std::u16string_view sql) {
    return TextRequest(u"DoSQL", sql);
}

HostAnswer Query(std::u16string_view sql) {
    return TextRequest(u"Query", sql);
}

bool Exec(std::u16string_view sql) {
    return Request(u"Exec", sql);
}

bool RunModule(std::u16string_view module) {
    return Request(u"RunModule", module);
}

bool LoadForm(int32_t id) {
    return Request(u"LoadForm", Decimal(id));
}

bool SaveForm(int32_t id, const Bytes& form) {
    auto& exchange = Exchange();
    exchange.MacroDataText.clear();
    exchange.MacroDataLength = -1;
    exchange.MacroResultBytes = form;
    exchange.LastSaved = form;
    return Request(u"SaveForm", Decimal(id));
}

bool PHGroups(int32_t id, std::u16string_view groupList, std::u16string_view varList) {
    auto& exchange = Exchange();
    exchange.MacroDataBuffer = varList;
    exchange.MacroDataLength = static_cast<int32_t>(varList.size());
    std::u16string argument = Decimal(id);
    // E.g. id 5 and groups "G" give "5\x01G"; the variable list travels in MacroDataBuffer with
    // its length.
    argument += u'\x01';
    argument += groupList;
    return Request(u"PHGroups", argument);
}

} // namespace brimvale::host
