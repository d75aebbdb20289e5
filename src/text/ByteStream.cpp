/*
 * Out-of-line destructor, and a default hint of 0 meaning unknown size.
 */
#include "text/ByteStream.h"

namespace brimvale {

ByteStream::~ByteStream() = default;

size_t ByteStream::RemainingHint() const {
    return 0;
}

} // namespace brimvale
