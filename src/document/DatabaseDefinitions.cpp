// Evaluation of the form's database definitions: the selection query, query variables that
// turn rows into numbered parameters, and sub-queries that derive parameters from others.
#include "document/ParameterStore.h"
#include "document/Placeholders.h"
#include "document/QueryResult.h"
#include "document/ZeugnisFormular.h"
#include "host/Exchange.h"
#include "host/Log.h"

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

} // namespace

void ZeugnisFormular::EvaluateDatabaseDefinitions(bool withSelection) {
    if (withSelection && !AuswahlAbfrage.empty()) {
        HostAnswer answer = host::DoSQL(AuswahlAbfrage);
        if (answer.Ok) Parameters().SetParameter(u"PageDef", answer.Text);
    }

    for (const auto& query : Abfragen) {
        Parameters().RemoveByPrefix(query.Variable);
        Parameters().SetParameter(query.Variable + u"#", u"");
        HostAnswer answer = host::Query(ExpandText(query.Definition));
        if (!answer.Ok) continue;
        QueryResult result = QueryResult::Parse(answer.Text);
        for (int32_t row = 0; row < result.CompleteRows(); ++row)
            Parameters().SetParameter(query.Variable + Decimal(row + 1), result.Cell(row, 0));
    }

    // What the sub-queries derived last time goes first, so that nothing is derived from it
    // again: otherwise such a store grows with every evaluation (every load, save and print).
    Parameters().Fields->RemoveIf([](const StringHashItem& item) {
        const auto* field = dynamic_cast<const DBFeld*>(&item);
        return field && field->DerivedBySubQuery;
    });
    size_t requests = 0;
    for (const auto& sub : UnterAbfragen) {
        Parameters().RemoveByPrefix(sub.Aus);
        // Visit what the store holds now, newest first; parameters set on the way are not visited.
        std::vector<std::pair<std::u16string, std::u16string>> visit;
        const auto& items = Parameters().Fields->Items();
        for (size_t i = items.size(); i-- > 0;) {
            auto* field = static_cast<const DBFeld*>(items[i].get());
            visit.emplace_back(field->Key, field->Value);
        }
        for (const auto& [name, value] : visit) {
            if (name.compare(0, sub.Ein.size(), sub.Ein) == 0) {
                if (++requests > MaxSubQueryRequests) {
                    LogLine("Unterabfragen abgebrochen: mehr als " + std::to_string(MaxSubQueryRequests) +
                            " Abfragen");
                    return;
                }
                std::u16string rest = name.substr(sub.Ein.size());
                HostAnswer answer = host::DoSQL(ReplaceAll(sub.Definition, u'@', value));
                if (answer.Ok) SetDerived(sub.Aus + rest, answer.Text);
            }
            SetDerived(sub.Aus + u"#", u"");
        }
    }
}

} // namespace brimvale
