// Included by every header internal to the framework (window records, control
// states, the automation's control finder, fonts and device contexts, the
// framework's strings). Only the framework and its white-box tests define
// SHEETPORT_AFX_INTERNAL: the product and the backends reach the framework
// through the afx/ headers alone, and including an internal header anywhere
// else fails the build.
#pragma once

#ifndef SHEETPORT_AFX_INTERNAL
#error "this header is internal to the framework (platform/afx); use the afx/ headers"
#endif
