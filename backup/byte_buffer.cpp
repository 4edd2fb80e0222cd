#include "backup/byte_buffer.h"

#include <new>

void ByteBuffer::Release() {
    m_block.reset();
    m_length = 0;
    m_capacity = 0;
}

bool ByteBuffer::Grow(uint32_t n) {
    m_length = 0;
    if (n <= m_capacity) return true;
    Release();
    try {
        m_block = std::make_unique<unsigned char[]>(n);
    } catch (const std::bad_alloc&) {
        // A 32-bit process may not find a large block; the caller reports it.
        return false;
    }
    m_capacity = n;
    return true;
}
