/*
 * Lets tests empty the cookie store by forwarding to QexSysClearCookies.
 */
#include <qex/QexSysCookies.h>
#include <qex/QexSysCookiesTesting.h>

void QexSysCookiesTesting::Clear() {
    QexSysClearCookies();
}
