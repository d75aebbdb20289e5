#include "designer/DesignerModel.h"

namespace brimvale {

DesignerModel::DesignerModel(DesignerView& view) : view(view) {
    Designer().Model = this;
    Designer().View = &view;
}

DesignerModel::~DesignerModel() {
    if (Designer().Model == this) {
        Designer().Model = nullptr;
        Designer().View = nullptr;
    }
}

void DesignerModel::InitDesigner(bool) {}
void DesignerModel::FormShow() {}
bool DesignerModel::FormCloseQuery() {
    return true;
}
void DesignerModel::MouseDown(int, int, MouseButton, Modifiers, Clock::time_point) {}
void DesignerModel::MouseMove(int, int, Modifiers, Clock::time_point) {}
void DesignerModel::MouseUp(int, int, MouseButton, Modifiers, Clock::time_point) {}
bool DesignerModel::KeyDown(unsigned, Modifiers) {
    return false;
}
bool DesignerModel::KeyUp(unsigned, Modifiers) {
    return false;
}
void DesignerModel::Run(MenuCommand) {}
void DesignerModel::HelpRequested() {}
void DesignerModel::Redraw() {}
void DesignerModel::RedrawRect(double, double, double, double) {}
void DesignerModel::UpdateCanvasSize() {}
void DesignerModel::UpdateCaption() {}
void DesignerModel::DeselectAll() {}
void DesignerModel::NextInputField() {}
bool DesignerModel::RunCheck() {
    return true;
}

} // namespace brimvale
