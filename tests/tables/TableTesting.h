// What the table tests share: a library with a fake host, a recording output, and the drawing
// calls written the way the recording output writes them.
#pragma once

#include "calls/Library.h"
#include "document/ObjectModule.h"
#include "document/ObjectRec.h"
#include "print/RecordingOutput.h"
#include "support/FakeHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brimvale::testing {

using Lines = std::vector<std::string>;

inline double Dev(double mm) {
    return mm / 25.4 * 72;
}

inline std::string TextAt(const std::string& text, double x, double y) {
    return "Text \"" + text + "\" " + Fixed2(x) + " " + Fixed2(y) + " color 0";
}

inline std::string ClippedTextAt(const std::string& text, double x, double y, double x1, double y1, double x2,
                                 double y2) {
    return "Text clip \"" + text + "\" " + Fixed2(x) + " " + Fixed2(y) + " color 0 box " + Fixed2(x1) + " " +
           Fixed2(y1) + " " + Fixed2(x2) + " " + Fixed2(y2);
}

class TableTest : public ::testing::Test {
  protected:
    Lines Draw(ObjectRec& object, double dx = 0, double dy = 0) {
        output.Log->clear();
        object.Draw(output, dx, dy);
        return *output.Log;
    }
    // The arguments of the host's requests of one command, in order.
    std::vector<std::string> Sent(const std::string& command) const {
        std::vector<std::string> sent;
        for (const Request& request : host.Requests)
            if (request.Command == command) sent.push_back(request.Argument);
        return sent;
    }

    Library library;
    FakeHost host;
    RecordingOutput output;
};

} // namespace brimvale::testing
