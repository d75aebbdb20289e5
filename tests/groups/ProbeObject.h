// A form object for the group tests: it grows by a set amount when measured and records where it
// is drawn and which operations reach it, so that a group's placement shows exactly.
#pragma once

#include "document/ObjectRec.h"
#include "drawing/Ausgabe.h"

#include <memory>
#include <string>
#include <vector>

namespace brimvale::testing {

struct DrawnProbe {
    std::string Name;
    double X, Y, Width, Height; // millimetres on the page
};

struct ProbeLog {
    std::vector<DrawnProbe> Drawn;
    std::vector<std::string> Calls; // "Publish NAME", "Refresh NAME"
    int Measures = 0;

    const DrawnProbe* Find(const std::string& name) const {
        for (const DrawnProbe& probe : Drawn)
            if (probe.Name == name) return &probe;
        return nullptr;
    }
};

class ProbeObject : public ObjectRec {
  public:
    ProbeObject(std::string name, double x, double y, double width, double height,
                std::shared_ptr<ProbeLog> log, double growth = 0)
        : Name(std::move(name)), Growth(growth), Log(std::move(log)) {
        X = x;
        Y = y;
        Width = width;
        Height = height;
    }

    std::string FileTag() const override { return "@Probe"; }
    std::unique_ptr<ObjectRec> Clone() const override {
        auto copy = std::make_unique<ProbeObject>(Name, 0, 0, 0, 0, Log, Growth);
        copy->Assign(*this);
        return copy;
    }
    double MeasureHeight(Ausgabe&) override {
        ++Log->Measures;
        return Height + Growth;
    }
    double Draw(Ausgabe& output, double dx, double dy) override {
        if (!IsPrintable()) return Height;
        Log->Drawn.push_back({Name, X + output.DevToMm(dx), Y + output.DevToMm(dy), Width, Height});
        return Height;
    }
    void PublishValues() override { Log->Calls.push_back("Publish " + Name); }
    void RefreshFromData() override { Log->Calls.push_back("Refresh " + Name); }

    std::string Name;
    double Growth; // mm the object needs beyond its height when measured
    std::shared_ptr<ProbeLog> Log;
};

} // namespace brimvale::testing
