#ifndef WORDAPPLICATION_H
#define WORDAPPLICATION_H

#include "automation/automationdispatch.h"

namespace VEL_Report {

// The in-process word-processor server ("Word.Application"): an application
// object with its documents, held in memory until the application object is
// released; documents are saved as WordprocessingML packages.
class WordApplication
{
public:
    static AutomationDispatchPtr create();
};

} // namespace VEL_Report

#endif // WORDAPPLICATION_H
