// Programs that link the whole core statically (tests, fuzzers, benchmarks) link the toolkit in
// too and hand it over at start, so they never load the plugin (which would bring a second core).
#include "calls/ToolkitPlugin.h"
#include "gtk/Toolkit.h"

namespace {

const bool linked = (brimvale::ToolkitPlugin::Link(brimvale::GtkWindowToolkit()), true);

} // namespace
