// Dissolving every group of a form into its page (the host's "UngroupAll").
#pragma once

namespace brimvale {

class ZeugnisFormular;

// Dissolves every group on every page into its page; true when there was one.
bool UngroupAll(ZeugnisFormular& document);

} // namespace brimvale
