// An owned, growable block of bytes: the file image and the catalogue content
// pass through compression in these.
#pragma once

#include <cstdint>
#include <memory>

class ByteBuffer {
public:
    ByteBuffer() = default;

    // Null when nothing is allocated.
    unsigned char* data() { return m_block.get(); }
    const unsigned char* data() const { return m_block.get(); }
    // Bytes in use: for an output buffer, first the room offered to the codec,
    // then the number of bytes it produced. Never above capacity().
    uint32_t length() const { return m_length; }
    uint32_t capacity() const { return m_capacity; }

    // Cut to capacity(), so that the bytes in use are always allocated.
    void SetLength(uint32_t length) { m_length = length < m_capacity ? length : m_capacity; }

    // Frees the block: null, length 0, capacity 0.
    void Release();
    // Makes room for n bytes. A smaller block is released and exactly n bytes are
    // allocated, not filled: the old bytes are not kept, and a codec writes only
    // what it produces, so a large first offer costs no more than the output
    // really takes. A block already that large is kept, as a buffer never
    // shrinks. The length becomes 0. False, and the buffer empty, when the memory
    // cannot be had.
    bool Grow(uint32_t n);

private:
    std::unique_ptr<unsigned char[]> m_block;
    uint32_t m_length = 0;
    uint32_t m_capacity = 0;
};
