// The setting of the property dialog tests: the designer's dialog test setting (a started library,
// the recording Ui, a fake host, the scripted presenter) and the texts of the error boxes shown.
#pragma once

#include "designer/DialogTesting.h"
#include "document/ObjectModule.h"
#include "document/ParameterStore.h"

#include <string>
#include <vector>

namespace brimvale::testing {

class PropertyDialogTest : public DialogTest {
  protected:
    std::vector<std::u16string> Errors() const {
        std::vector<std::u16string> texts;
        for (const auto& message : ui->Messages)
            if (message.Kind == MessageKind::Error) texts.push_back(message.Text);
        return texts;
    }
};

} // namespace brimvale::testing
