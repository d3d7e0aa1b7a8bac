#pragma once
// The process's session cookies, kept per server root (scheme, host and port of an address). Filled by
// whoever receives them (a provider's connect, "Set-Cookie" answers) and read when requests go out.
// A cookie is a credential: nothing here traces or logs it. Safe from any thread.

// The cookies of the address's server root as "n1=v1; n2=v2" (only the named one when name is not null),
// in a text the caller frees with free(); null when there is none. flags is reserved (3).
char* QexSysGetCookie(const char* address, const char* name = nullptr, int flags = 3);
// Enters or replaces one cookie of the address's server root; false for a null or empty address or name,
// or a name or value holding a character a cookie cannot carry (";", CR, LF, and "=" in the name).
bool QexSysSetCookie(const char* address, const char* name, const char* value);
// Forgets every cookie of every server root.
void QexSysClearCookies();
