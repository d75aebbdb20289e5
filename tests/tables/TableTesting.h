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

// The designer frames a selected object in green.
inline constexpr int32_t SelectedFrameColor = 32768;

// The frame the base drawing puts around an object at (left, top) points of the given size in mm.
inline std::string Frame(int32_t color, double left, double top, double width, double height) {
    return "Rect " + std::to_string(color) + " " + Fixed2(left) + " " + Fixed2(top) + " " +
           Fixed2(left + Dev(width) - 1) + " " + Fixed2(top + Dev(height) - 1) + " pen 1.00";
}

class TableTest : public ::testing::Test {
  protected:
    Lines Draw(ObjectRec& object, double dx = 0, double dy = 0) {
        output.Log->clear();
        object.Draw(output, dx, dy);
        return *output.Log;
    }
    // Selected in the designer, `object` draws its frame and nothing more; printing draws nothing.
    void ExpectFrameAlone(ObjectRec& object) {
        object.Selected = true;
        Objects().OutputMode = OutputDesigner;
        EXPECT_EQ(Draw(object), (Lines{Frame(SelectedFrameColor, Dev(object.X), Dev(object.Y), object.Width,
                                             object.Height)}));
        Objects().OutputMode = OutputPrinting;
        EXPECT_EQ(Draw(object), Lines{});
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
