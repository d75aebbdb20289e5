/*
 * Keeps all bytes in one vector. Read copies forward from the read position and Write always
 * appends at the end, so written data can be read later from where reading stopped. TakeData and
 * Seek are the only ways to move the position other than reading.
 */
#include "text/MemoryStream.h"

#include <algorithm>
#include <cstring>

namespace brimvale {

MemoryStream::MemoryStream(std::vector<uint8_t> bytes) : bytes(std::move(bytes)) {}

MemoryStream::MemoryStream(std::string_view bytes) : bytes(bytes.begin(), bytes.end()) {}

size_t MemoryStream::Read(uint8_t* buffer, size_t count) {
    // Read and Seek clamp the position and TakeData resets it, so it never exceeds the size and
    // this subtraction cannot wrap.
    const size_t available = bytes.size() - position;
    const size_t taken = std::min(count, available);
    if (taken > 0) std::memcpy(buffer, bytes.data() + position, taken);
    position += taken;
    return taken;
}

void MemoryStream::Write(const uint8_t* data, size_t count) {
    bytes.insert(bytes.end(), data, data + count);
}

std::vector<uint8_t> MemoryStream::TakeData() {
    std::vector<uint8_t> taken = std::move(bytes);
    bytes.clear();
    position = 0;
    return taken;
}

void MemoryStream::Seek(size_t newPosition) {
    position = std::min(newPosition, bytes.size());
}

} // namespace brimvale
