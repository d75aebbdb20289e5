// A library with a fake host whose print jobs go to recording outputs sharing one log.
#pragma once

#include "calls/Library.h"
#include "document/ObjectModule.h"
#include "document/ParameterStore.h"
#include "document/ZeugnisFormular.h"
#include "host/HostState.h"
#include "objects/StringObject.h"
#include "print/PrintModule.h"
#include "print/RecordingOutput.h"
#include "support/FakeHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace brimvale::testing {

class PrintFixture : public ::testing::Test {
  protected:
    PrintFixture() {
        PrintState().NewPrinterOutput = [this] {
            ++OutputsMade;
            Log->push_back("new output");
            auto output = std::make_unique<RecordingOutput>(Log);
            LastOutput = output.get();
            return output;
        };
    }

    // A text line showing `text` at (x, y) mm on `page`.
    StringObject& AddText(int page, std::u16string text, double x = 10, double y = 20) {
        if (document.PageCount < page) document.PageCount = page;
        auto object = std::make_unique<StringObject>(std::move(text), x, y);
        object->Width = 50;
        return static_cast<StringObject&>(document.Page(page).Add(std::move(object)));
    }

    // One text per page: "P1", "P2", ...
    void MakePages(int count) {
        for (int p = 1; p <= count; ++p)
            AddText(p, u"P" + std::u16string(1, static_cast<char16_t>(u'0' + p)));
    }

    // The log without the jobs' output markers, for the drawing only.
    std::vector<std::string> Drawn() const {
        std::vector<std::string> lines;
        for (const auto& line : *Log)
            if (line != "new output") lines.push_back(line);
        return lines;
    }

    Library library;
    FakeHost host;
    ZeugnisFormular& document = CurrentDocument();
    std::shared_ptr<std::vector<std::string>> Log = std::make_shared<std::vector<std::string>>();
    RecordingOutput* LastOutput = nullptr;
    int OutputsMade = 0;
};

} // namespace brimvale::testing
