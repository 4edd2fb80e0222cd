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
    // A 32-bit process may not find a large block; the caller reports it.
    m_block.reset(new (std::nothrow) unsigned char[n]);
    if (!m_block) return false;
    m_capacity = n;
    return true;
}
