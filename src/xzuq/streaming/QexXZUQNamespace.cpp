/*
 * Holds the one definition of the namespace URI the header declares.
 */
#include <havrel/QexXZUQNamespace.h>

const char* const QexXZUQNamespaceURI = "http://schemas.havrel.local/xzuq/query";
