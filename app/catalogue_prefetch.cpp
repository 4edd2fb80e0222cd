/*
 * A background thread fills m_records and m_read; Take and the destructor join it first, so both
 * are read only after the read ends.
 */
#include "app/catalogue_prefetch.h"

#include <utility>

CataloguePrefetch::~CataloguePrefetch() {
    if (m_thread.joinable()) m_thread.join();
}

void CataloguePrefetch::Start() {
    m_thread = std::thread([this] { m_read = m_store.ReadAll(m_records); });
}

bool CataloguePrefetch::Take(StoredRecords& records) {
    if (m_thread.joinable()) m_thread.join();
    records = std::move(m_records);
    return m_read;
}
