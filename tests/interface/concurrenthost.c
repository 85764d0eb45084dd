/* A C host that makes reports from several threads at once, as a service
 * with a pool of worker threads does.
 * Usage: concurrenthost OUT_DIR FAILING TEMPLATE...
 * First one report alone (OUT_DIR/alone.pdf, token t9r9), then 8 threads
 * started together make 3 reports each through CreateReport_s_64
 * (OUT_DIR/t<T>r<R>.pdf, token t<T>r<R>). Every record text carries its
 * report's token. FAILING names one call "T.R" that is given a missing
 * template instead ("-" for none). Prints "alone RESULT", then one line
 * "T R RESULT" per call. */
#include "concurrentrecords.h"

#include <pthread.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#define THREADS 8
#define REPORTS 3

static const char *outDir;
static int failingThread = -1;
static int failingReport = -1;
static const char *const *templates;
static int templateCount;
static const char *const missingTemplate[] = {"/nonexistent/missing-template.xml"};

static pthread_barrier_t start;
static int results[THREADS][REPORTS];

static int makeReport(int thread, int report, const char *base)
{
    char token[16];
    snprintf(token, sizeof token, "t%dr%d", thread, report);
    ConcurrentRecords records;
    concurrentRecords(&records, token);
    const int failing = thread == failingThread && report == failingReport;
    return CreateReport_s_64(records.records, records.recordCounts, records.tableNames, records.tableCount,
                             failing ? missingTemplate : templates, failing ? 1 : templateCount, base,
                             VELREPORT_EXPORT_PDF);
}

static void *worker(void *argument)
{
    const int thread = (int)(intptr_t)argument;
    pthread_barrier_wait(&start);
    for (int report = 0; report < REPORTS; ++report) {
        char base[4096];
        snprintf(base, sizeof base, "%s/t%dr%d", outDir, thread, report);
        results[thread][report] = makeReport(thread, report, base);
    }
    return NULL;
}

int main(int argc, char **argv)
{
    if (argc < 4) {
        fprintf(stderr, "usage: %s OUT_DIR FAILING TEMPLATE...\n", argv[0]);
        return 2;
    }
    outDir = argv[1];
    if (strcmp(argv[2], "-") != 0 && sscanf(argv[2], "%d.%d", &failingThread, &failingReport) != 2) {
        fprintf(stderr, "FAILING is T.R or -\n");
        return 2;
    }
    templates = (const char *const *)(argv + 3);
    templateCount = argc - 3;

    char alone[4096];
    snprintf(alone, sizeof alone, "%s/alone", outDir);
    printf("alone %d\n", makeReport(9, 9, alone));

    pthread_t threads[THREADS];
    pthread_barrier_init(&start, NULL, THREADS);
    for (int t = 0; t < THREADS; ++t) {
        if (pthread_create(&threads[t], NULL, worker, (void *)(intptr_t)t) != 0) {
            fprintf(stderr, "cannot start thread %d\n", t);
            return 1;
        }
    }
    for (int t = 0; t < THREADS; ++t)
        pthread_join(threads[t], NULL);
    pthread_barrier_destroy(&start);

    for (int t = 0; t < THREADS; ++t)
        for (int r = 0; r < REPORTS; ++r)
            printf("%d %d %d\n", t, r, results[t][r]);
    return 0;
}
