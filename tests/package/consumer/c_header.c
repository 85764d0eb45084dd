/* The C interface seen from a C compiler. */
#include <velreport/velreportc.h>

#include <stddef.h>

_Static_assert(offsetof(ChunkRecord, dataSetIndex) == 100, "the data-set index stands at offset 100");
_Static_assert(offsetof(ChunkRecord, text) == 108, "the text area stands at offset 108");

int velreport_c_header_check(void)
{
    /* Naming all eight parameters makes the compiler compare them with the exported declaration,
       so a changed type or count draws a diagnostic when this file is built. */
    int (*create)(const void *, const int *, const char *const *, int, const char *const *, int, const char *, int)
        = CreateReport_s_64;
    return create != 0 && sizeof(FieldRecord) == VELREPORT_FIELD_RECORD_SIZE;
}
