/* The records of one report of the concurrent-call tests, shared by the C
 * test host and the Qt test: the example report's tables, every record text
 * carrying the report's token, so that a report read back shows whose
 * records it holds. */
#ifndef CONCURRENTRECORDS_H
#define CONCURRENTRECORDS_H

#include <velreport/velreportc.h>

#include <stdio.h>
#include <string.h>

#define CONCURRENT_MAX_FIELDS 7

/* The table name, then fields a, b, ...; "%s" stands for the token. Rows of
 * one table stand together. */
static const char *const concurrentRows[][1 + CONCURRENT_MAX_FIELDS] = {
    {"report", "Traders %s", "Sales report %s", "Quarter %s", "Header %s", "Made for %s", "Sales %s", "Ledgers %s"},
    {"summary", "3", "7", "41,250.00 %s"},
    {"region", "North %s", "Anna Berg %s", "18,400.00"},
    {"region", "South %s", "Carlos Diaz %s", "13,600.00"},
    {"region", "West %s", "Mei Lin %s", "9,250.00"},
    {"order", "North %s", "10248", "Chevalier %s", "7,200.00"},
    {"order", "North %s", "10251", "Victuailles %s", "11,200.00"},
    {"order", "South %s", "10249", "Toms %s", "6,100.00"},
    {"order", "South %s", "10250", "Hanari %s", "7,500.00"},
    {"order", "West %s", "10252", "Supremes %s", "4,000.00"},
    {"order", "West %s", "10253", "Chop-suey %s", "3,150.00"},
    {"order", "West %s", "10254", "Richter %s", "2,100.00"},
};
#define CONCURRENT_ROWS ((int)(sizeof concurrentRows / sizeof concurrentRows[0]))

/* The arguments of CreateReport_s_64 for the records of one token. */
typedef struct ConcurrentRecords {
    FieldRecord records[CONCURRENT_ROWS];
    const char *tableNames[CONCURRENT_ROWS];
    int recordCounts[CONCURRENT_ROWS];
    int tableCount;
} ConcurrentRecords;

static inline void concurrentRecords(ConcurrentRecords *out, const char *token)
{
    memset(out, 0, sizeof *out);
    for (int r = 0; r < CONCURRENT_ROWS; ++r) {
        const char *table = concurrentRows[r][0];
        if (out->tableCount == 0 || strcmp(out->tableNames[out->tableCount - 1], table) != 0)
            out->tableNames[out->tableCount++] = table;
        ++out->recordCounts[out->tableCount - 1];
        for (int f = 0; f < CONCURRENT_MAX_FIELDS && concurrentRows[r][1 + f]; ++f)
            snprintf(out->records[r].fields[f], VELREPORT_FIELD_SIZE, concurrentRows[r][1 + f], token);
    }
}

#endif /* CONCURRENTRECORDS_H */
