#pragma once
// The six exports of the outside parts-catalogue library, as the program calls them. The
// library is someone else's product and is not built here; the program finds them by name and
// calls them in the order of QueryPartsCatalogue (parts_catalogue.h).
//
// Every answer is a text the library owns: tokens separated by kCatalogueAnswerDelimiter, the
// status code first. The delimiter is a control character that no answer field uses: the
// attribute dialog splits an answer token at carriage returns, and the catalogue commands
// split theirs at tabs, line ends and ';'.

extern "C" {

int JOrvikInit(const char* init_text);
const char* JOrvikGetTeileNr(const char* part_number);
const char* JOrvikGetTeileNrEX(const char* part_number);
const char* JOrvikGetOrderList(const char* filter);
const char* JOrvikGetTeileNrInfo(const char* info_number);
int JOrvikRelease(const char* text);

}  // extern "C"

namespace catalogue {

using InitFunction = int (*)(const char* init_text);
using QueryFunction = const char* (*)(const char* argument);
using ReleaseFunction = int (*)(const char* text);

inline constexpr const char* kInitExport = "JOrvikInit";
inline constexpr const char* kPartNumberExport = "JOrvikGetTeileNr";
inline constexpr const char* kPartNumberExExport = "JOrvikGetTeileNrEX";
inline constexpr const char* kOrderListExport = "JOrvikGetOrderList";
inline constexpr const char* kInfoExport = "JOrvikGetTeileNrInfo";
inline constexpr const char* kReleaseExport = "JOrvikRelease";

// The ASCII unit separator.
inline constexpr char kAnswerDelimiter = '\x1f';

}  // namespace catalogue
