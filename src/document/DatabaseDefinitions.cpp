// Evaluation of the form's database definitions: the selection query, query variables that
// turn rows into numbered parameters, and sub-queries that derive parameters from others.
#include "document/DatabaseParameters.h"
#include "document/ParameterStore.h"
#include "document/Placeholders.h"
#include "document/QueryResult.h"
#include "document/ZeugnisFormular.h"
#include "host/Exchange.h"
#include "host/Log.h"

#include <vector>

namespace brimvale {

namespace {

std::u16string Decimal(int32_t value) {
    std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

std::u16string ReplaceAll(std::u16string text, char16_t what, std::u16string_view with) {
    for (size_t at = text.find(what); at != std::u16string::npos; at = text.find(what, at + with.size()))
        text.replace(at, 1, with);
    return text;
}

// Sub-queries whose input stem matches the outputs of others can double the store with every
// sub-query (and a form holds 20); an evaluation asks the host at most this often for them.
constexpr size_t MaxSubQueryRequests = 20000;

void SetDerived(const std::u16string& name, std::u16string_view value) {
    Parameters().SetParameter(name, value);
    if (DBFeld* field = Parameters().FindField(name)) field->DerivedBySubQuery = true;
}

// Takes away what the sub-queries derived.
void RemoveDerived() {
    Parameters().Fields->RemoveIf([](const StringHashItem& item) {
        const auto* field = dynamic_cast<const DBFeld*>(&item);
        return field && field->DerivedBySubQuery;
    });
}

} // namespace

void ForgetDatabaseParameters(const ZeugnisFormular& form) {
    ParameterStore& parameters = Parameters();
    for (const auto& query : form.Abfragen)
        if (!query.Variable.empty()) parameters.RemoveByPrefix(query.Variable);
    RemoveDerived();
    for (const auto& sub : form.UnterAbfragen)
        if (!sub.Aus.empty()) parameters.RemoveByPrefix(sub.Aus);
}

void ZeugnisFormular::EvaluateDatabaseDefinitions(bool withSelection) {
    if (withSelection && !AuswahlAbfrage.empty()) {
        HostAnswer answer = host::DoSQL(AuswahlAbfrage);
        if (answer.Ok) Parameters().SetParameter(u"PageDef", answer.Text);
    }

    for (const auto& query : Abfragen) {
        // Every name starts with the empty stem: a row without a variable name must not wipe the
        // fields the host announced and the built-in values.
        if (!query.Variable.empty()) Parameters().RemoveByPrefix(query.Variable);
        Parameters().SetParameter(query.Variable + u"#", u"");
        HostAnswer answer = host::Query(ExpandText(query.Definition));
        if (!answer.Ok) continue;
        QueryResult result = QueryResult::Parse(answer.Text);
        // Only rows that brought their first cell define a parameter: a table without columns
        // may declare any number of rows in a few bytes.
        const int32_t rows = result.ColumnCount() > 0 ? result.CompleteRows() : 0;
        for (int32_t row = 0; row < rows; ++row)
            Parameters().SetParameter(query.Variable + Decimal(row + 1), result.Cell(row, 0));
    }

    // What the sub-queries derived last time goes first, so that nothing is derived from it
    // again: otherwise such a store grows with every evaluation (every load, save and print).
    RemoveDerived();
    size_t requests = 0;
    for (const auto& sub : UnterAbfragen) {
        // Without an output stem the removal would take every parameter and leave nothing to
        // visit; the sub-query is skipped instead, so the store keeps what it holds.
        if (sub.Aus.empty()) continue;
        Parameters().RemoveByPrefix(sub.Aus);
        // Visit what the store holds now, newest first; parameters set on the way are not visited.
        // A value is read when its parameter is visited, as an answer set on the way may have
        // changed it. Names, not the fields, are kept: the host runs while a query is answered.
        std::vector<std::u16string> visit;
        const auto& items = Parameters().Fields->Items();
        visit.reserve(items.size());
        for (size_t i = items.size(); i-- > 0;)
            visit.push_back(items[i]->Key);
        for (const std::u16string& name : visit) {
            if (name.compare(0, sub.Ein.size(), sub.Ein) == 0) {
                if (++requests > MaxSubQueryRequests) {
                    LogLine("Unterabfragen abgebrochen: mehr als " + std::to_string(MaxSubQueryRequests) +
                            " Abfragen");
                    return;
                }
                const std::u16string value = Parameters().GetParameter(name);
                const std::u16string rest = name.substr(sub.Ein.size());
                HostAnswer answer = host::DoSQL(ReplaceAll(sub.Definition, u'@', value));
                if (answer.Ok) SetDerived(sub.Aus + rest, answer.Text);
            }
            SetDerived(sub.Aus + u"#", u"");
        }
    }
}

} // namespace brimvale
