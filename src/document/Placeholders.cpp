#include "document/Placeholders.h"

#include "document/DumpHashItem.h"
#include "document/ParameterStore.h"
#include "text/TextRules.h"

#include <memory>
#include <vector>

namespace brimvale {

namespace {

constexpr size_t None = std::u16string_view::npos;

// One "<...>" or "{...}" found in a text: the positions of its opening and closing character.
struct Span {
    size_t Open;
    size_t Close;
};

enum class SpanKind { Placeholder, Query };

bool StartsPlaceholder(std::u16string_view text, size_t open) {
    if (open + 1 >= text.size()) return false;
    const char16_t next = text[open + 1];
    return next != u' ' && next != u'#' && next != u'\'' && next != u'=' && next != u'>' &&
           !IsAsciiDigit(next);
}

// The spans of a text from its end to its start. Each closing character ends at most one span,
// so the spans never overlap and a value put in place of one is never scanned again.
std::vector<Span> FindSpans(std::u16string_view text, SpanKind kind) {
    const char16_t openChar = kind == SpanKind::Placeholder ? u'<' : u'{';
    const char16_t closeChar = kind == SpanKind::Placeholder ? u'>' : u'}';
    std::vector<Span> spans;
    size_t close = None;
    for (size_t i = text.size(); i-- > 0;) {
        const char16_t unit = text[i];
        if (unit == closeChar) {
            // The ">" of "<>" never closes a placeholder.
            if (kind == SpanKind::Query || i == 0 || text[i - 1] != u'<') close = i;
        } else if (unit == openChar && close != None) {
            if (kind == SpanKind::Query || StartsPlaceholder(text, i)) {
                spans.push_back({i, close});
                close = None;
            }
        }
    }
    return spans;
}

std::u16string_view Inside(std::u16string_view text, const Span& span) {
    return text.substr(span.Open + 1, span.Close - span.Open - 1);
}

// Replaces every span (given from the end to the start) by what `replace` gives for its
// content; `replace` runs in the order of the spans, so host requests go out from the end of
// the text to its start.
template <class Replace>
std::u16string ReplaceSpans(std::u16string_view text, const std::vector<Span>& spans, Replace replace) {
    if (spans.empty()) return std::u16string(text);
    std::vector<std::u16string> values;
    values.reserve(spans.size());
    for (const Span& span : spans)
        values.push_back(replace(Inside(text, span)));
    std::u16string result;
    result.reserve(text.size());
    size_t copied = 0;
    for (size_t i = spans.size(); i-- > 0;) {
        result.append(text.substr(copied, spans[i].Open - copied));
        result += values[i];
        copied = spans[i].Close + 1;
    }
    result.append(text.substr(copied));
    return result;
}

// The name part of a body without "!": up to the first "@" or the first "|" that does not follow
// a backslash, whichever comes first.
std::u16string_view NamePart(std::u16string_view body) {
    for (size_t i = 0; i < body.size(); ++i) {
        if (body[i] == u'@') return body.substr(0, i);
        if (body[i] == u'|' && (i == 0 || body[i - 1] != u'\\')) return body.substr(0, i);
    }
    return body;
}

std::u16string_view Before(std::u16string_view text, size_t position) {
    return position == None ? text : text.substr(0, position);
}

std::u16string_view After(std::u16string_view text, size_t position) {
    return position == None ? std::u16string_view() : text.substr(position + 1);
}

void ReportPlaceholderInfo() {
    const auto& store = Parameters();
    std::u16string combined;
    if (!store.HostPlaceholderInfo.empty() && !store.FormPlaceholderOptions.empty())
        combined = store.HostPlaceholderInfo + u";" + store.FormPlaceholderOptions;
    else if (!store.HostPlaceholderInfo.empty())
        combined = store.HostPlaceholderInfo;
    else
        combined = store.FormPlaceholderOptions;
    host::DefineBasic(combined);
}

} // namespace

std::u16string ResolvePlaceholder(std::u16string_view body) {
    if (body.empty()) return {};
    body = Before(body, body.find(u'@'));
    const bool hostExpression = !body.empty() && body.front() == u'!';
    if (hostExpression) body.remove_prefix(1);

    const size_t pipe = FindUnescapedPipe(body);
    const std::u16string name = UnescapePipes(Before(body, pipe));
    const std::u16string value = hostExpression ? host::Get(name).Text : Parameters().FieldValue(name);
    if (pipe == None) return value;

    // The alternatives follow the name's rule for escaped pipes, so a "|" can be part of them.
    const std::u16string_view alternatives = After(body, pipe);
    const size_t cmpEnd = FindUnescapedPipe(alternatives);
    const std::u16string_view cmp = cmpEnd == None ? std::u16string_view() : alternatives.substr(0, cmpEnd);
    const std::u16string_view rest = cmpEnd == None ? alternatives : After(alternatives, cmpEnd);
    const size_t thenEnd = FindUnescapedPipe(rest);
    const std::u16string_view thenText = Before(rest, thenEnd);
    const std::u16string_view elseText = After(rest, thenEnd);

    const std::u16string compared = cmp == u"~" ? std::u16string() : UnescapePipes(cmp);
    if (UpperAscii(compared) == UpperAscii(value)) return UnescapePipes(thenText);
    if (!cmp.empty()) return UnescapePipes(elseText);
    return value;
}

std::u16string ExpandPlaceholders(std::u16string_view text) {
    return ReplaceSpans(text, FindSpans(text, SpanKind::Placeholder), ResolvePlaceholder);
}

std::u16string ExpandQueries(std::u16string_view text) {
    return ReplaceSpans(text, FindSpans(text, SpanKind::Query),
                        [](std::u16string_view query) { return RunCachedQuery(query).Text; });
}

std::u16string ExpandText(std::u16string_view text) {
    return ExpandQueries(ExpandPlaceholders(text));
}

HostAnswer RunCachedQuery(std::u16string_view query) {
    const std::u16string expanded = ExpandPlaceholders(query);
    auto& store = Parameters();
    if (const auto* cached = store.QueryCache->FindAs<QueryRes>(expanded)) return {true, cached->Result};
    HostAnswer answer = host::DoSQL(expanded);
    if (answer.Ok) store.QueryCache->Add(std::make_unique<QueryRes>(expanded, answer.Text));
    return answer;
}

void CollectTextPlaceholders(StringHash& collection, std::u16string_view text, int32_t limit1, int32_t limit2,
                             bool includeHostExpressions, bool stripAlternatives) {
    for (const Span& span : FindSpans(text, SpanKind::Placeholder)) {
        const std::u16string_view body = Inside(text, span);
        if (!includeHostExpressions && !body.empty() && body.front() == u'!') continue;
        const size_t at = body.find(u'@');
        std::u16string_view name = Before(body, at);
        const std::u16string_view format = After(body, at);
        if (stripAlternatives) name = Before(name, FindUnescapedPipe(name));
        AddPlaceholder(collection, std::u16string(name), std::u16string(format), limit1, limit2);
    }
}

std::u16string CheckText(std::u16string_view text) {
    if (TrimControls(text).empty()) return {};

    // Every ">" counts here, and it stays the closing one for each "<" before it until a nearer
    // one is met.
    size_t close = None;
    for (size_t i = text.size(); i-- > 0;) {
        if (text[i] == u'>') {
            close = i;
            continue;
        }
        if (text[i] != u'<' || close == None || close <= i + 1 || text[i + 1] == u' ') continue;
        const bool hostExpression = text[i + 1] == u'!';
        const size_t bodyStart = i + (hostExpression ? 2 : 1);
        const std::u16string_view raw = text.substr(bodyStart, close - bodyStart);
        // Tested before the body is cut, so that a long run of "<+" stays cheap; cutting never
        // changes whether a body starts with "+".
        if (!hostExpression && !raw.empty() && raw.front() == u'+') continue;
        const std::u16string_view body = NamePart(raw);
        // The name is looked up as resolution reads it ("\|" standing for "|"), so that a
        // placeholder that resolves is never reported wrong; the message shows it as written.
        const std::u16string name = UnescapePipes(body);
        const bool valid = hostExpression ? host::Check(name) : Parameters().IsKnownField(name);
        if (!valid) return u"Fehlerhafter Platzhalter: \"" + std::u16string(body) + u"\"";
    }

    const std::u16string expanded = ExpandPlaceholders(text);
    for (const Span& span : FindSpans(expanded, SpanKind::Query)) {
        const std::u16string_view query = Inside(expanded, span);
        if (RunCachedQuery(query).Ok) continue;
        const std::u16string& error = Parameters().DatabaseErrorText;
        // The database error text belongs to the macro built-ins and may never have been set:
        // a failed query must not pass the check for that reason.
        if (!error.empty()) return error;
        return u"Fehlerhafte Datenbankabfrage: \"" + std::u16string(query) + u"\"";
    }
    return {};
}

void SetHostPlaceholderInfo(std::u16string_view text) {
    Parameters().HostPlaceholderInfo = text;
    ReportPlaceholderInfo();
}

void SetFormPlaceholderOptions(std::u16string_view text) {
    Parameters().FormPlaceholderOptions = text;
    ReportPlaceholderInfo();
}

} // namespace brimvale
