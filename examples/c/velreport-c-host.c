/* Example host in C: reads the example records, packs them into FieldRecord
 * buffers and has the library make the report from the per-band templates.
 * Usage: velreport-c-host EXAMPLES_DIR OUTPUT_BASE  (writes OUTPUT_BASE.pdf) */
#include <velreport/velreportc.h>

#include <locale.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define MAX_TABLES 16

/* A copy of text on the heap, or NULL when memory runs out. */
static char *copyText(const char *text)
{
    const size_t size = strlen(text) + 1;
    char *copy = malloc(size);
    if (copy)
        memcpy(copy, text, size);
    return copy;
}

/* Cuts the next tab-separated field off *rest and returns it; empty fields
 * stay fields, so every value keeps its column. NULL after the last one. */
static char *nextField(char **rest)
{
    char *field = *rest;
    if (!field)
        return NULL;
    char *tab = strchr(field, '\t');
    if (tab)
        *tab = '\0';
    *rest = tab ? tab + 1 : NULL;
    return field;
}

int main(int argc, char **argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: %s EXAMPLES_DIR OUTPUT_BASE\n", argv[0]);
        return 2;
    }
    /* Texts reach the library in the locale's encoding. */
    setlocale(LC_ALL, "");
    const char *dir = argv[1];
    const char *base = argv[2];

    char path[4096];
    snprintf(path, sizeof path, "%s/records.tsv", dir);
    FILE *in = fopen(path, "r");
    if (!in) {
        perror(path);
        return 1;
    }

    FieldRecord *records = NULL;
    int recordCount = 0;
    char *tableNames[MAX_TABLES];
    int recordCounts[MAX_TABLES];
    int tableCount = 0;
    char line[8192];
    while (fgets(line, sizeof line, in)) {
        line[strcspn(line, "\r\n")] = '\0';
        if (line[0] == '#' || line[0] == '\0')
            continue;
        char *rest = line;
        char *field = nextField(&rest);
        /* A new table starts where the table name changes. */
        if (tableCount == 0 || strcmp(tableNames[tableCount - 1], field) != 0) {
            if (tableCount == MAX_TABLES) {
                fprintf(stderr, "too many tables\n");
                return 1;
            }
            tableNames[tableCount] = copyText(field);
            if (!tableNames[tableCount])
                return 1;
            recordCounts[tableCount] = 0;
            ++tableCount;
        }
        FieldRecord *grown = realloc(records, (size_t)(recordCount + 1) * sizeof *records);
        if (!grown)
            return 1;
        records = grown;
        FieldRecord *record = &records[recordCount++];
        memset(record, 0, sizeof *record);
        for (int f = 0; f < VELREPORT_FIELD_COUNT && (field = nextField(&rest)); ++f)
            strncpy(record->fields[f], field, VELREPORT_FIELD_SIZE - 1);
        ++recordCounts[tableCount - 1];
    }
    fclose(in);

    /* The report: cover, directory, content (with its page header and footer) and watermark bands. */
    static const char *const bands[] = {"cover.xml", "directory.xml", "content.xml", "water.xml"};
    char templatePaths[4][4096];
    const char *templates[4];
    for (int i = 0; i < 4; ++i) {
        snprintf(templatePaths[i], sizeof templatePaths[i], "%s/templates/%s", dir, bands[i]);
        templates[i] = templatePaths[i];
    }

    const int result = CreateReport_s_64(records, recordCounts, (const char *const *)tableNames, tableCount,
                                         templates, 4, base, VELREPORT_EXPORT_PDF);
    for (int t = 0; t < tableCount; ++t)
        free(tableNames[t]);
    free(records);
    if (result != VELREPORT_RESULT_OK) {
        fprintf(stderr, "no report written (result %d)\n", result);
        return 1;
    }
    printf("PDF written to %s.pdf\n", base);
    return 0;
}
