/* The registration table's section, placed in the segment that becomes read-only after relocation. */
SECTIONS { kbzom : { KEEP(*(kbzom)) } } INSERT AFTER .data.rel.ro;
