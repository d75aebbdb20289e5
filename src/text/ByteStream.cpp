#include "text/ByteStream.h"

namespace brimvale {

ByteStream::~ByteStream() = default;

} // namespace brimvale
