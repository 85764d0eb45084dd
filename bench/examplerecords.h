#ifndef EXAMPLERECORDS_H
#define EXAMPLERECORDS_H

// The records of the example report (examples/records.tsv), for the programs
// of bench/ that export it.
#include "interface/velmodeldataset.h"

#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QStringList>
#include <QtCore/QTextStream>

#include <memory>
#include <string>
#include <vector>

struct ExampleTable
{
    std::string name;
    std::vector<QStringList> records;
};

// The example records, table by table in file order: one record a line, the
// table name and then the fields, tab-separated.
inline std::vector<ExampleTable> readExampleRecords(const QString &path)
{
    std::vector<ExampleTable> tables;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return tables;
    QTextStream in(&file);
    in.setCodec("UTF-8");
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        QStringList fields = line.split(QLatin1Char('\t'));
        const std::string name = fields.takeFirst().toStdString();
        if (tables.empty() || tables.back().name != name)
            tables.push_back({name, {}});
        tables.back().records.push_back(fields);
    }
    return tables;
}

// The records as a host hands them to VELReportCore::LoadData; the records
// stay owned here.
struct ExampleRegistry
{
    std::vector<std::unique_ptr<VEL_Report::VELModelDataSet>> owned;
    QHash<QString, QList<QObject *>> tables;
};

inline ExampleRegistry exampleRegistry(const std::vector<ExampleTable> &tables)
{
    ExampleRegistry registry;
    for (const ExampleTable &table : tables) {
        for (const QStringList &fields : table.records) {
            auto record = std::make_unique<VEL_Report::VELModelDataSet>();
            for (int f = 0; f < fields.size(); ++f)
                record->SetValue(f, fields.at(f));
            registry.tables[QString::fromStdString(table.name)].append(record.get());
            registry.owned.push_back(std::move(record));
        }
    }
    return registry;
}

#endif // EXAMPLERECORDS_H
