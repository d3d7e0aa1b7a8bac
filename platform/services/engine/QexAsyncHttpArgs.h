#pragma once
// The HTTP arguments of a plain request: a flag passed on unchanged, the absolute URL (UTF-8), header
// lines ("Name: value", no CR LF) and the body.
#include <qex/QexString.h>
#include <qex/QexUloArray.h>

struct QexAsyncHttpArgs {
    unsigned char flag = 0;
    QexString url;
    QexUloArray<QexString> headers;
    QexString body;
};
