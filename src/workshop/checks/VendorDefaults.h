#pragma once
// The browser vendor's stock settings the later checks compare with. They are the
// settings of a fresh installation of the vendor's browser; this is the one place that
// names them.

// The start page the browser reset file restores (START_PAGE_URL and
// MS_START_PAGE_URL).
inline constexpr const char* vendorStartPage =
    "http://www.microsoft.com/isapi/redir.dll?prd={SUB_PRD}&clcid={SUB_CLSID}&pver={SUB_PVER}&ar=home";
// The search page it restores (SEARCH_PAGE_URL).
inline constexpr const char* vendorSearchPage =
    "http://www.microsoft.com/isapi/redir.dll?prd={SUB_PRD}&clcid={SUB_CLSID}&pver={SUB_PVER}&ar=IEsearch";
// The search host it trusts (SAFESITE_VALUE).
inline constexpr const char* vendorSearchHost = "ie.search.msn.com";

// The vendor's portal and corporate domain, which its browser lists among the trusted
// sites of a fresh installation.
inline constexpr const char* vendorDomains[] = {"msn.com", "microsoft.com"};
