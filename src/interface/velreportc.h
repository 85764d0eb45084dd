/* The library's C interface, for hosts in any language with a C FFI.
 *
 * Texts: template file names, the output base name, record fields and the
 * table names of Fill are in the process locale's 8-bit encoding (a C host
 * calls setlocale(LC_ALL, "") first; UTF-8 as a rule); the table names of
 * CreateReport_64 and CreateReport_s_64 are UTF-8. Every text ends with NUL.
 *
 * Threads: the functions may be called from several threads at once. The
 * library runs one call at a time per process; a call made while another
 * runs waits its turn. The tables of Fill stay in the one registry of the
 * process until the ExportReport_64 or Clear that ends the conversation (a
 * CreateReport call in between drops them), so a conversation belongs to one
 * host thread at a time, or to threads that take turns. A host that wants
 * reports made in parallel runs several processes.
 */
#ifndef VELREPORT_VELREPORTC_H
#define VELREPORT_VELREPORTC_H

#include <stdint.h>

#if defined(VELREPORT_BUILD)
#  define VELREPORT_C_EXPORT __attribute__((visibility("default")))
#else
#  define VELREPORT_C_EXPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

#define VELREPORT_FIELD_COUNT 26
#define VELREPORT_FIELD_SIZE 255
#define VELREPORT_FIELD_RECORD_SIZE 6630
#define VELREPORT_CHUNK_TEXT_SIZE 4096
#define VELREPORT_CHUNK_RECORD_SIZE 4204

/* Result codes of the exporting calls. */
#define VELREPORT_RESULT_OK 1          /* the report file was written */
#define VELREPORT_RESULT_FAILED 0      /* no file written (none named, or the write failed); see the debug log */
#define VELREPORT_RESULT_NO_BUFFER (-1) /* the record buffer, or the record counts or table names, are null */
#define VELREPORT_RESULT_NO_COUNT (-2)  /* the table count (or template file count) is 0 */
#define VELREPORT_RESULT_NO_TEMPLATE (-4) /* none of the template files could be loaded */

/* Export types: 1 writes a word-processor document (".doc"); any other value a PDF (".pdf"). */
#define VELREPORT_EXPORT_PDF 0
#define VELREPORT_EXPORT_WORD 1

/* One record of CreateReport_64 and CreateReport_s_64: fields a to z of 255
 * bytes each, back to back; a field ends at its first NUL or after 255 bytes. */
typedef struct FieldRecord {
    char fields[VELREPORT_FIELD_COUNT][VELREPORT_FIELD_SIZE];
} FieldRecord;

/* One chunk of Fill. The text area holds segments: a marker byte ('n' on a
 * chunk's first segment starts a new field, any other byte there continues
 * the data set's last field), nine characters of decimal length L and L data
 * bytes. Each further segment of a chunk starts the next field (a, b, ...).
 * The text area ends at its first NUL or after 4096 bytes. */
typedef struct ChunkRecord {
    char reserved[100];
    int32_t dataSetIndex; /* chunks of one data set share it; data sets from 0, in buffer order */
    char reserved2[4];
    char text[VELREPORT_CHUNK_TEXT_SIZE];
} ChunkRecord;

#ifdef __cplusplus
static_assert(sizeof(FieldRecord) == VELREPORT_FIELD_RECORD_SIZE, "FieldRecord is 6630 bytes");
static_assert(sizeof(ChunkRecord) == VELREPORT_CHUNK_RECORD_SIZE, "ChunkRecord is 4204 bytes");
#else
_Static_assert(sizeof(FieldRecord) == VELREPORT_FIELD_RECORD_SIZE, "FieldRecord is 6630 bytes");
_Static_assert(sizeof(ChunkRecord) == VELREPORT_CHUNK_RECORD_SIZE, "ChunkRecord is 4204 bytes");
#endif

/* Exports a report from one template file. records holds the FieldRecords
 * of every table back to back, recordCounts[i] records for table i named
 * tableNames[i]; a count of 0 or less gives the table no records. The output
 * file is outputBaseName followed by ".pdf" or ".doc"; it replaces a file
 * of that name only once all of it is written. File names are used as the
 * bytes given; names that are no valid text in the locale's encoding are
 * refused. */
VELREPORT_C_EXPORT int CreateReport_64(const void *records, const int *recordCounts,
                                       const char *const *tableNames, int tableCount,
                                       const char *templateFile, const char *outputBaseName,
                                       int exportType);

/* As CreateReport_64, with a report assembled from per-band template files
 * (cover, content, directory ... bands, or a whole report) in the given order. */
VELREPORT_C_EXPORT int CreateReport_s_64(const void *records, const int *recordCounts,
                                         const char *const *tableNames, int tableCount,
                                         const char *const *templateFiles, int templateFileCount,
                                         const char *outputBaseName, int exportType);

/* Registers one table of chunk records under a table name not yet
 * registered (the records of a name already registered are discarded). */
VELREPORT_C_EXPORT void Fill(const ChunkRecord *records, int recordCount, const char *tableName);

/* Exports with the tables Fill registered, then releases them. When no
 * template loads (-4), the tables stay registered for a later call. */
VELREPORT_C_EXPORT int ExportReport_64(const char *const *templateFiles, int templateFileCount,
                                       const char *outputBaseName, int exportType);

/* Drops every registered table (and frees the records Fill made). */
VELREPORT_C_EXPORT void Clear(void);

/* Does nothing; returns 0. */
VELREPORT_C_EXPORT int CreateReport1(void *unused);

#ifdef __cplusplus
}
#endif

#endif /* VELREPORT_VELREPORTC_H */
