// The parameter store: the named fields whose values fill the placeholders of a form, the group
// names the host announced, the cache of inline query answers and the placeholder options.
#pragma once

#include "host/ModuleState.h"
#include "text/DateFormat.h"
#include "text/StringHash.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace brimvale {

// One field of the store. The key may hold "#" in place of a run of digits.
class DBFeld : public StringHashItem {
  public:
    // The group number of a field that came into being by setting a value for an unknown name.
    static constexpr int32_t CreatedByValue = -2;

    using StringHashItem::StringHashItem;

    std::u16string Group;
    std::u16string Value;    // empty: no value
    std::u16string Template; // host expression for a field without value; "#" stands for the digits
    int32_t GroupNo = 0;
    // Set by a sub-query of the database definitions; the next evaluation removes it first.
    bool DerivedBySubQuery = false;
};

// One cached answer of an inline query; the key is the expanded query text.
class QueryRes : public StringHashItem {
  public:
    QueryRes(std::u16string query, std::u16string result)
        : StringHashItem(std::move(query)), Result(std::move(result)) {}

    std::u16string Result;
};

struct ParameterStore {
    // Starts with empty tables and the built-in values.
    ParameterStore();

    // Replaced as wholes; never null.
    std::unique_ptr<StringHash> Fields;
    std::unique_ptr<StringHash> Groups;
    std::unique_ptr<StringHash> QueryCache;
    std::string PlaceholderFile = "db";        // UTF-8
    std::string DatumsFormat = "d. mmmm yyyy"; // UTF-8
    std::u16string HostPlaceholderInfo;
    std::u16string FormPlaceholderOptions;
    // The message of the last error a database built-in of the macro language caught.
    std::u16string DatabaseErrorText;

    // Names are compared ignoring the case of A to Z, as StringHash does.
    void SetParameter(std::u16string_view name, std::u16string_view value);
    std::u16string GetParameter(std::u16string_view name) const;
    void AddField(std::u16string_view group, int32_t groupNo, std::u16string_view name,
                  std::u16string_view fieldTemplate);
    // Case-sensitive prefix; the empty prefix removes every field.
    void RemoveByPrefix(std::u16string_view prefix);
    // Empties every value, drops the fields created by values, sets the built-in values again.
    void ClearValues();
    // New empty Fields and Groups with the built-in values.
    void InitFields();
    // InitFields, then the fields of the placeholder file (a missing file defines nothing).
    void LoadFieldFile();
    void SetDateValues();
    void SetDateValues(const CalendarDate& today);
    void ResetPageNumber();

    // Lookups that also find a field whose key holds "#" where the name has a run of digits:
    // Note12 finds Note#. A name whose digit runs would need an unreasonable number of lookups
    // gives up after a fixed amount of work and counts as unknown.
    bool IsKnownField(std::u16string_view name) const;
    int32_t FieldGroupNo(std::u16string_view name) const; // -1 when unknown
    std::u16string FieldTemplate(std::u16string_view name) const;
    // The value, or for a field without value the host's answer to its template.
    std::u16string FieldValue(std::u16string_view name) const;

    DBFeld* FindField(std::u16string_view name) const { return Fields->FindAs<DBFeld>(name); }
    void NewQueryCache();

  private:
    const DBFeld* FindFieldByDigitRuns(std::u16string_view name) const;
};

inline ParameterStore& Parameters() {
    return ModuleState<ParameterStore>::Get();
}

} // namespace brimvale
