#pragma once
// The shared body of a flat-table node filter: leaves or child nodes under one combining operator.
// Editable until the node is first copied or assigned.
#include <havrel/ConditionalOperator.h>
#include <havrel/HavrelApi.h>
#include <havrel/QexPLMFTFilterOnAttrDesc.h>
#include <havrel/QexPLMFTFilterOnAttrNodeDesc.h>
#include <qex/QexUloArray.h>
#include <qex/QexUloSharable.h>

class HAVREL_API QexPLMFTFilterOnAttrNodeDescInt : public QexUloSharable {
public:
    explicit QexPLMFTFilterOnAttrNodeDescInt(ConditionalOperator::eProp op);
    ~QexPLMFTFilterOnAttrNodeDescInt() override;

    ConditionalOperator::eProp _op;
    QexUloArray<QexPLMFTFilterOnAttrDesc> _leaves;
    QexUloArray<QexPLMFTFilterOnAttrNodeDesc> _children;
    unsigned char _editable = 1;
};
