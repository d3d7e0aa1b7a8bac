/*
 * Defines the one table of descriptor keys and the access to it by place. sd_keys() builds the
 * table on first use and returns the same object afterwards; Entry maps a 1-based place to a
 * member of it.
 */
#include <qex/QexPLMStreamDescriptorKeys.h>

const QexUloKeyString& QexPLMStreamDescriptorKeys::Entry(int place) const {
    // Static because a reference to it is returned.
    static const QexUloKeyString none;
    // The order here is what defines the places, so it must follow the numbering in the struct;
    // kCount has to grow with it.
    const QexUloKeyString* table[kCount] = {&Format,
                                            &Role,
                                            &LateType,
                                            &PersistencyType,
                                            &PersistencyName,
                                            &WatermarkStamp,
                                            &SynchroStamp,
                                            &LargeFile,
                                            &Url,
                                            &FileName,
                                            &Size};
    // Place 1 reads index 0 and place 11 index 10; 0 and 12 give the empty key.
    return place >= 1 && place <= kCount ? *table[place - 1] : none;
}

const QexPLMStreamDescriptorKeys& sd_keys() {
    // Initialised by position: since all members share one type, a swapped pair would still
    // compile and give two members each other's key.
    static const QexPLMStreamDescriptorKeys keys{QexUloKeyString("Format"),
                                                 QexUloKeyString("Role"),
                                                 QexUloKeyString("LateType"),
                                                 QexUloKeyString("PersistencyType"),
                                                 QexUloKeyString("PersistencyName"),
                                                 QexUloKeyString("WatermarkStamp"),
                                                 QexUloKeyString("SynchroStamp"),
                                                 QexUloKeyString("LargeFile"),
                                                 QexUloKeyString("Url"),
                                                 QexUloKeyString("FileName"),
                                                 QexUloKeyString("Size")};
    return keys;
}
