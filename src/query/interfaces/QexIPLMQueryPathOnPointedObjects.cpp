/*
 * Gives the pointed-objects query interface a single compiled home for its virtual destructor.
 */
#include <havrel/QexIPLMQueryPathOnPointedObjects.h>

QexIPLMQueryPathOnPointedObjects::~QexIPLMQueryPathOnPointedObjects() = default;
