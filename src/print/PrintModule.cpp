/*
 * Sets up the process-wide print state; new job outputs default to MPAusgabe.
 */
#include "print/PrintModule.h"

#include "drawing/MPAusgabe.h"

namespace brimvale {

PrintModule::PrintModule() : NewPrinterOutput([] { return std::make_unique<MPAusgabe>(); }) {}

PrintModule::~PrintModule() = default;

} // namespace brimvale
