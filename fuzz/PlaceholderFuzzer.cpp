// Placeholders, inline queries and conditions come from form texts and from the host: any text
// must expand, check and evaluate without a fault, whatever the host answers.
// Input: the text; after a first zero byte, the host's answer to every request, where a leading
// "!" makes the host report failure.
#include "FuzzHost.h"

#include "document/Condition.h"
#include "document/DumpHashItem.h"
#include "document/ParameterStore.h"
#include "document/Placeholders.h"
#include "text/StringHash.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    brimvale::fuzzing::FuzzSession session;
    const uint8_t* end = data + size;
    const uint8_t* zero = std::find(data, end, uint8_t{0});
    const std::u16string text = brimvale::fuzzing::InputText(data, static_cast<size_t>(zero - data));
    if (zero != end) {
        const uint8_t* answer = zero + 1;
        const bool fails = answer != end && *answer == '!';
        if (fails) ++answer;
        session.Host.Succeeds = !fails;
        session.Host.TextAnswer = brimvale::fuzzing::InputText(answer, static_cast<size_t>(end - answer));
        session.Host.QueryAnswer = session.Host.TextAnswer;
    }

    // Values that the placeholders of the text may name, one of them holding the text itself.
    brimvale::ParameterStore& store = brimvale::Parameters();
    store.SetParameter(u"Name", u"Anna");
    store.SetParameter(u"Leer", u"");
    store.SetParameter(u"Datum", u"24.12.2023");
    store.SetParameter(u"Zahl", u"3,5");
    store.SetParameter(u"Text", text);

    brimvale::ExpandText(text);
    brimvale::CheckText(text);
    brimvale::StringHash collection;
    brimvale::CollectTextPlaceholders(collection, text, 10, 2, true, false);
    brimvale::CollectTextPlaceholders(collection, text, 10, 2, false, true);

    const brimvale::ConditionParts parts = brimvale::ParseCondition(text);
    brimvale::BuildCondition(parts.Field, parts.Operator, parts.Value);
    brimvale::EvaluateCondition(text);
    return 0;
}
