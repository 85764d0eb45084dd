#ifndef VELREPORT_BASEBAND_H
#define VELREPORT_BASEBAND_H

#include "velreportglobal.h"

#include <QtCore/QList>

namespace VEL_Report {

class BaseFormat;
class BaseItem;

// Band wrappers of the outside report model: plain data a host builds and
// owns; no wrapper owns or deletes what its pointers name.
//
// Base of the wrappers. The kind tells the band (0 cover, 1 page header,
// 2 page footer, 3 directory, 4 content, 5 appendix, 7 watermark); each
// wrapper class starts with its own.
class VELREPORT_EXPORT BaseBand
{
public:
    explicit BaseBand(int kind = -1);
    virtual ~BaseBand();

    // A BandFormat.
    BaseFormat *format = nullptr;
    // The band's tables and table groups, in order.
    QList<BaseItem *> items;
    int kind = -1;
};

class VELREPORT_EXPORT CoverWrapper : public BaseBand
{
public:
    CoverWrapper();
    ~CoverWrapper() override;
};

class VELREPORT_EXPORT HeaderWrapper : public BaseBand
{
public:
    HeaderWrapper();
    ~HeaderWrapper() override;

    // The record the page header's margins and separator come from: format.
    virtual BaseFormat *formatRecord() const;
};

class VELREPORT_EXPORT FooterWrapper : public BaseBand
{
public:
    FooterWrapper();
    ~FooterWrapper() override;

    // The record the page footer's margins and separator come from: format.
    virtual BaseFormat *formatRecord() const;
};

class VELREPORT_EXPORT DirectoryWrapper : public BaseBand
{
public:
    DirectoryWrapper();
    ~DirectoryWrapper() override;

    // Null when absent.
    HeaderWrapper *header = nullptr;
    FooterWrapper *footer = nullptr;
};

class VELREPORT_EXPORT ContentWrapper : public BaseBand
{
public:
    ContentWrapper();
    ~ContentWrapper() override;

    // Null when absent.
    HeaderWrapper *header = nullptr;
    FooterWrapper *footer = nullptr;
};

class VELREPORT_EXPORT AppendixWrapper : public BaseBand
{
public:
    AppendixWrapper();
    ~AppendixWrapper() override;
};

class VELREPORT_EXPORT WaterWrapper : public BaseBand
{
public:
    WaterWrapper();
    ~WaterWrapper() override;
};

} // namespace VEL_Report

#endif // VELREPORT_BASEBAND_H
