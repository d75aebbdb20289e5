// The generated scanner of the macro language behind a small class: it owns the scanner's
// state and reads tokens from one compilation's text.
#pragma once

#include <string>

namespace brimvale {

class MacroCompilation;

class MacroScanner {
  public:
    MacroScanner(MacroCompilation& compilation, const std::string& text);
    ~MacroScanner();
    MacroScanner(const MacroScanner&) = delete;
    MacroScanner& operator=(const MacroScanner&) = delete;

    // The next token's kind (a parser token code, 0 at the end) and its value.
    int Next(int& value);

  private:
    MacroCompilation& compilation;
    void* scanner = nullptr;
};

} // namespace brimvale
