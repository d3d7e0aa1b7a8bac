/*
 * Starts a node body empty and editable under the given operator.
 */
#include <havrel/QexPLMFTFilterOnAttrNodeDescInt.h>

QexPLMFTFilterOnAttrNodeDescInt::QexPLMFTFilterOnAttrNodeDescInt(ConditionalOperator::eProp op) : _op(op) {}

QexPLMFTFilterOnAttrNodeDescInt::~QexPLMFTFilterOnAttrNodeDescInt() = default;
