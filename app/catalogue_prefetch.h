// Reads the stored catalogue on a thread of its own while the password gate waits
// for the user, so that the list is ready the moment access is granted. Reading
// changes nothing, and nothing read is shown or applied before the gate opens.
#pragma once

#include "catalogue/catalogue_store.h"
#include "catalogue/stored_catalogue.h"

#include <thread>

class CataloguePrefetch {
public:
    explicit CataloguePrefetch(CatalogueStore& store) : m_store(store) {}
    CataloguePrefetch(const CataloguePrefetch&) = delete;
    CataloguePrefetch& operator=(const CataloguePrefetch&) = delete;
    // Waits for a read still under way.
    ~CataloguePrefetch();

    void Start();
    // Waits for the read and hands it over; false when the store could not be read.
    bool Take(StoredRecords& records);

private:
    CatalogueStore& m_store;
    StoredRecords m_records;
    bool m_read = false;
    std::thread m_thread;
};
