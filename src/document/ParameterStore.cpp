#include "document/ParameterStore.h"

#include "host/Exchange.h"
#include "host/HostState.h"
#include "host/Log.h"
#include "text/TextRules.h"
#include "text/Unicode.h"

#include <fstream>
#include <sys/stat.h>
#include <unordered_set>

namespace brimvale {

namespace {

// Digit-run lookups try one name per digit position, and a name that is not a field is searched
// again for its remaining digits. That is cheap for real field names, but the number of names to
// try grows exponentially with the number of digit runs, so every search stops after it has built
// names of this many UTF-16 units in total.
constexpr size_t DigitSearchBudget = size_t{1} << 20;

// Walks the digit positions of a name from left to right, each with the end of its digit run,
// finding each run's end only once.
class DigitPositions {
  public:
    explicit DigitPositions(std::u16string_view name) : name(name) {}

    // Moves to the next digit; false when there is none.
    bool Next() {
        ++start;
        while (start < name.size() && !IsAsciiDigit(name[start]))
            ++start;
        if (start >= name.size()) return false;
        if (start >= end) {
            end = start;
            while (end < name.size() && IsAsciiDigit(name[end]))
                ++end;
        }
        return true;
    }
    size_t Start() const { return start; }
    size_t End() const { return end; }
    // The length of the name with the digits from Start to End replaced by one "#".
    size_t ReplacedLength() const { return name.size() - (end - start) + 1; }

  private:
    std::u16string_view name;
    size_t start = std::u16string_view::npos; // before the first unit
    size_t end = 0;
};

std::u16string ReplaceRun(std::u16string_view name, size_t start, size_t end) {
    std::u16string candidate;
    candidate.reserve(start + 1 + name.size() - end);
    candidate.append(name.substr(0, start));
    candidate += u'#';
    candidate.append(name.substr(end));
    return candidate;
}

class DigitRunSearch {
  public:
    explicit DigitRunSearch(const StringHash& fields) : fields(fields) {}

    // The first field found by replacing digit runs, searching names that are not fields again.
    // Names searched once without a hit are not searched again: the answer would be the same.
    const DBFeld* Search(std::u16string_view name) {
        for (DigitPositions digits(name); digits.Next();) {
            const size_t length = digits.ReplacedLength();
            if (length > budget) return nullptr;
            budget -= length;
            std::u16string candidate = ReplaceRun(name, digits.Start(), digits.End());
            if (const auto* field = fields.FindAs<DBFeld>(candidate)) return field;
            if (!searched.insert(candidate).second) continue;
            if (const auto* field = Search(candidate)) return field;
            if (budget == 0) return nullptr;
        }
        return nullptr;
    }

  private:
    const StringHash& fields;
    size_t budget = DigitSearchBudget;
    std::unordered_set<std::u16string> searched;
};

std::u16string ReplaceHashes(std::u16string_view fieldTemplate, std::u16string_view digits) {
    std::u16string result;
    for (char16_t unit : fieldTemplate) {
        if (unit == u'#')
            result += digits;
        else
            result += unit;
    }
    return result;
}

bool FileExists(const std::string& path) {
    struct stat info {};
    return !path.empty() && stat(path.c_str(), &info) == 0;
}

} // namespace

ParameterStore::ParameterStore() : QueryCache(std::make_unique<StringHash>()) {
    InitFields();
}

void ParameterStore::SetParameter(std::u16string_view name, std::u16string_view value) {
    DBFeld* field = FindField(name);
    if (!field) {
        field = Fields->Add(std::make_unique<DBFeld>(std::u16string(name)));
        field->GroupNo = DBFeld::CreatedByValue;
    }
    field->Value = value;
}

std::u16string ParameterStore::GetParameter(std::u16string_view name) const {
    const DBFeld* field = FindField(name);
    return field ? field->Value : std::u16string();
}

void ParameterStore::AddField(std::u16string_view group, int32_t groupNo, std::u16string_view name,
                              std::u16string_view fieldTemplate) {
    DBFeld* field = FindField(name);
    if (!field) field = Fields->Add(std::make_unique<DBFeld>(std::u16string(name)));
    field->Group = group;
    field->GroupNo = groupNo;
    field->Template = fieldTemplate;
    if (!Groups->Find(group)) Groups->Add(std::make_unique<StringHashItem>(std::u16string(group)));
}

void ParameterStore::RemoveByPrefix(std::u16string_view prefix) {
    Fields->RemoveIf([prefix](const StringHashItem& item) {
        return std::u16string_view(item.Key).substr(0, prefix.size()) == prefix;
    });
}

void ParameterStore::ClearValues() {
    const auto& items = Fields->Items();
    for (size_t i = items.size(); i-- > 0;) {
        auto* field = dynamic_cast<DBFeld*>(items[i].get());
        if (!field) continue;
        field->Value.clear();
        if (field->GroupNo == DBFeld::CreatedByValue) Fields->RemoveItem(field);
    }
    SetDateValues();
    ResetPageNumber();
}

void ParameterStore::InitFields() {
    Fields = std::make_unique<StringHash>();
    Groups = std::make_unique<StringHash>();
    SetDateValues();
    ResetPageNumber();
}

void ParameterStore::LoadFieldFile() {
    InitFields();
    if (!PlaceholderFile.empty()) {
        std::string path = PlaceholderFile;
        if (!FileExists(path)) path = Host().WorkDir + "/" + PlaceholderFile;
        LogLine("Platzhalter einlesen aus: " + path);
        std::ifstream file(path, std::ios::binary);
        std::u16string group;
        std::string line;
        bool first = true;
        while (file && std::getline(file, line)) {
            // A byte order mark is not part of the first name.
            if (first && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
            first = false;
            const std::u16string decoded = Utf8ToUtf16(line);
            const std::u16string_view entry = TrimControls(decoded);
            if (entry.empty()) continue;
            if (entry.front() == u'@') {
                group = entry.substr(1);
                continue;
            }
            DBFeld* field = FindField(entry);
            if (!field) field = Fields->Add(std::make_unique<DBFeld>(std::u16string(entry)));
            field->Group = group;
            // The built-in values exist already; naming one here makes it a field of the file,
            // which clearing the values keeps.
            field->GroupNo = 0;
        }
    }
    SetDateValues();
    ResetPageNumber();
}

void ParameterStore::SetDateValues() {
    SetDateValues(Today());
}

void ParameterStore::SetDateValues(const CalendarDate& today) {
    SetParameter(u"DatumKurz", FormatDate(today, ShortDateFormat));
    SetParameter(u"DatumLang", FormatDate(today, LongDateFormat));
    SetParameter(u"Datum", FormatDate(today, Utf8ToUtf16(DatumsFormat)));
}

void ParameterStore::ResetPageNumber() {
    SetParameter(u"SeitenNr", u"");
}

const DBFeld* ParameterStore::FindFieldByDigitRuns(std::u16string_view name) const {
    if (const DBFeld* field = FindField(name)) return field;
    DigitRunSearch search(*Fields);
    return search.Search(name);
}

bool ParameterStore::IsKnownField(std::u16string_view name) const {
    return FindFieldByDigitRuns(name) != nullptr;
}

int32_t ParameterStore::FieldGroupNo(std::u16string_view name) const {
    const DBFeld* field = FindFieldByDigitRuns(name);
    return field ? field->GroupNo : -1;
}

std::u16string ParameterStore::FieldTemplate(std::u16string_view name) const {
    if (const DBFeld* field = FindField(name)) return field->Template;
    size_t budget = DigitSearchBudget;
    for (DigitPositions digits(name); digits.Next();) {
        const size_t length = digits.ReplacedLength();
        if (length > budget) break;
        budget -= length;
        const DBFeld* field = FindField(ReplaceRun(name, digits.Start(), digits.End()));
        if (field && !field->Template.empty())
            return ReplaceHashes(field->Template, name.substr(digits.Start(), digits.End() - digits.Start()));
    }
    return {};
}

std::u16string ParameterStore::FieldValue(std::u16string_view name) const {
    const DBFeld* field = FindField(name);
    if (field && (!field->Value.empty() || field->Template.empty())) return field->Value;
    const std::u16string expression = FieldTemplate(name);
    if (expression.empty()) return {};
    return host::Get(expression).Text;
}

void ParameterStore::NewQueryCache() {
    QueryCache = std::make_unique<StringHash>();
}

} // namespace brimvale
