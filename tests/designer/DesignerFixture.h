// The setting of the designer model's tests: a started library whose Ui records, a recording
// window, a small page, and helpers for objects and for clicks at chosen moments.
#pragma once

#include "calls/Library.h"
#include "designer/DesignerModel.h"
#include "designer/RecordingDesignerView.h"
#include "document/ObjectModule.h"
#include "document/ZeugnisFormular.h"
#include "drawing/OutputModule.h"
#include "host/HostState.h"
#include "support/FakeHost.h"
#include "support/RecordingUi.h"
#include "ui/Ui.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace brimvale::testing {

// With this zoom one canvas pixel is one millimetre, which keeps the geometry of the tests plain.
inline constexpr double PixelPerMillimetre = 25.4 / 72.0;

class DesignerFixture : public ::testing::Test {
  protected:
    DesignerFixture() {
        auto recording = std::make_unique<RecordingUi>();
        ui = recording.get();
        ModuleState<UiState>::Get().Current = std::move(recording);
        ZeugnisFormular& document = CurrentDocument();
        document.PageWidth = 100;
        document.PageHeight = 80;
    }

    void Open(bool fillMode = false, bool noFileNames = false) {
        Objects().FillMode = fillMode;
        Designer().NoFileNames = noFileNames;
        model = std::make_unique<DesignerModel>(view);
        model->InitDesigner(true);
        model->FormShow();
    }

    static ZeugnisFormular& Document() { return CurrentDocument(); }
    static DesignerState& State() { return Designer(); }

    template <class T> static T& Add(std::unique_ptr<T> object, int page = 1) {
        T& added = *object;
        CurrentDocument().Page(page).Add(std::move(object));
        return added;
    }
    template <class T>
    static T& Place(std::unique_ptr<T> object, double x, double y, double width, double height,
                    int page = 1) {
        object->X = x;
        object->Y = y;
        object->Width = width;
        object->Height = height;
        return Add(std::move(object), page);
    }

    // A moment `ms` milliseconds after the test's first mouse-down.
    static Clock::time_point At(int ms) { return Start + std::chrono::milliseconds(ms); }

    void Down(int x, int y, Modifiers modifiers = {}, int ms = 0, MouseButton button = MouseButton::Left) {
        model->MouseDown(x, y, button, modifiers, At(ms));
    }
    void Move(int x, int y, int ms) { model->MouseMove(x, y, {}, At(ms)); }
    void Up(int x, int y, int ms) { model->MouseUp(x, y, MouseButton::Left, {}, At(ms)); }
    void Click(int x, int y, Modifiers modifiers = {}) {
        Down(x, y, modifiers);
        Up(x, y, 10);
    }

    static inline const Clock::time_point Start = Clock::time_point{} + std::chrono::hours(1);

    Library library;
    FakeHost host;
    RecordingUi* ui = nullptr;
    RecordingDesignerView view;
    std::unique_ptr<DesignerModel> model;
};

} // namespace brimvale::testing
