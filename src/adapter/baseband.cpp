#include "baseband.h"

namespace VEL_Report {

BaseBand::BaseBand(int kind)
    : kind(kind)
{
}

// Destructors out of line: the library holds the one vtable and type
// information of each class, shared by a host's objects and the adapter.
BaseBand::~BaseBand() = default;

CoverWrapper::CoverWrapper()
    : BaseBand(0)
{
}

CoverWrapper::~CoverWrapper() = default;

HeaderWrapper::HeaderWrapper()
    : BaseBand(1)
{
}

HeaderWrapper::~HeaderWrapper() = default;

BaseFormat *HeaderWrapper::formatRecord() const
{
    return format;
}

FooterWrapper::FooterWrapper()
    : BaseBand(2)
{
}

FooterWrapper::~FooterWrapper() = default;

BaseFormat *FooterWrapper::formatRecord() const
{
    return format;
}

DirectoryWrapper::DirectoryWrapper()
    : BaseBand(3)
{
}

DirectoryWrapper::~DirectoryWrapper() = default;

ContentWrapper::ContentWrapper()
    : BaseBand(4)
{
}

ContentWrapper::~ContentWrapper() = default;

AppendixWrapper::AppendixWrapper()
    : BaseBand(5)
{
}

AppendixWrapper::~AppendixWrapper() = default;

WaterWrapper::WaterWrapper()
    : BaseBand(7)
{
}

WaterWrapper::~WaterWrapper() = default;

} // namespace VEL_Report
