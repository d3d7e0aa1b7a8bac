/*
 * Tests the filter tree, whose nodes combine either leaves or child nodes under one conditional
 * operator. A node can be edited while a single handle holds its body; copying it, assigning it or
 * adding it to a parent freezes it for the handles that share it. Trees are therefore built from
 * the bottom up, with a child filled before it is added. Clone is the way back to an editable
 * root, since it makes new bodies.
 */
#include <havrel/QexPLMFTFilterOnAttrNodeDesc.h>

#include <gtest/gtest.h>

#include <qex/QexCheckCapture.h>

#include "FlatTableTestSchema.h"

namespace {

QexPLMFTFilterOnAttrDesc Leaf(const char* column, const char* value) {
    FlatTableTestSchema::Register();
    QexPLMFTFilterOnAttrDesc leaf(QexUloKeyString(FlatTableTestSchema::kParts), QexUloKeyString(column),
                                  RelationalOperator::EQ, CaseSensitivity::eCaseSensitive);
    QexUloAny v;
    v.SetString(value);
    leaf.SetAnyValue(v);
    return leaf;
}

using Op = ConditionalOperator;

TEST(QexPLMFTFilterOnAttrNodeDesc, ANodeHoldsLeavesOrChildrenNeverBoth) {
    QexCheckCapture checks;
    QexPLMFTFilterOnAttrNodeDesc leaves(Op::eAnd);
    ASSERT_EQ(leaves.Add(Leaf("name", "a")), S_OK);
    ASSERT_EQ(leaves.Add(Leaf("count", "b")), S_OK);
    // The first accepted Add fixes the kind of node. This one already has leaves, so a child is
    // refused and the counts below stay at two and zero.
    EXPECT_EQ(leaves.Add(QexPLMFTFilterOnAttrNodeDesc(Op::eOr)), E_UNEXPECTED);
    EXPECT_EQ(leaves.IsLeaf(), 1);
    EXPECT_EQ(leaves.GetListOfTerminalNode().Size(), 2);
    EXPECT_EQ(leaves.GetListOfIntermediateNode().Size(), 0);

    QexPLMFTFilterOnAttrNodeDesc children(Op::eOr);
    QexPLMFTFilterOnAttrNodeDesc child(Op::eAnd);
    // Must come before the child is added to its parent, because adding freezes it.
    ASSERT_EQ(child.Add(Leaf("name", "c")), S_OK);
    ASSERT_EQ(children.Add(child), S_OK);
    EXPECT_EQ(children.Add(Leaf("name", "d")), E_UNEXPECTED);
    EXPECT_EQ(children.IsLeaf(), 0);
    EXPECT_EQ(children.GetListOfIntermediateNode().Size(), 1);
    EXPECT_TRUE(children.GetListOfIntermediateNode()[1] == child);
    EXPECT_EQ(checks.Failed().size(), 2u);

    // The null node refuses both and reads as a leaf node.
    QexPLMFTFilterOnAttrNodeDesc null;
    EXPECT_EQ(null.Add(Leaf("name", "e")), E_UNEXPECTED);
    EXPECT_EQ(null.Add(child), E_UNEXPECTED);
    // A null node reads as a leaf node, while a node that has an operator but no content does not,
    // as the next test shows.
    EXPECT_EQ(null.IsLeaf(), 1);
}

TEST(QexPLMFTFilterOnAttrNodeDesc, ANodeWithNothingIsMalformedForEveryReader) {
    QexCheckCapture checks;
    // Having an operator gives the node a body, so it is not null, yet with no leaves and no
    // children each of the three readers below fails a check.
    const QexPLMFTFilterOnAttrNodeDesc empty(Op::eAnd);
    EXPECT_EQ(empty.IsLeaf(), 0);
    EXPECT_EQ(empty.GetListOfTerminalNode().Size(), 0);
    EXPECT_EQ(empty.GetListOfIntermediateNode().Size(), 0);
    EXPECT_EQ(checks.Failed().size(), 3u);
}

TEST(QexPLMFTFilterOnAttrNodeDesc, CopyingFreezesTheCopyAndItsSource) {
    QexCheckCapture checks;
    QexPLMFTFilterOnAttrNodeDesc source(Op::eAnd);
    // Allowed because source is still the only handle on its body.
    ASSERT_EQ(source.SetConditionalOperatorValue(Op::eOr), S_OK);
    ASSERT_EQ(source.Add(Leaf("name", "a")), S_OK);
    QexPLMFTFilterOnAttrNodeDesc copy(source);
    QexPLMFTFilterOnAttrNodeDesc assigned;
    assigned = source;
    // The three handles share one body, so the freeze holds for the source as well as for the
    // copies, and the operator stays eOr.
    for (QexPLMFTFilterOnAttrNodeDesc* node : {&source, &copy, &assigned}) {
        EXPECT_EQ(node->Add(Leaf("name", "b")), E_UNEXPECTED);
        EXPECT_EQ(node->SetConditionalOperatorValue(Op::eAnd), E_UNEXPECTED);
        EXPECT_EQ(node->GetConditionalOperatorValue(), Op::eOr);
    }
    EXPECT_EQ(source.GetListOfTerminalNode().Size(), 1);
    // Adding a node as a child freezes it too.
    QexPLMFTFilterOnAttrNodeDesc parent(Op::eAnd), child(Op::eAnd);
    ASSERT_EQ(child.Add(Leaf("name", "c")), S_OK);
    ASSERT_EQ(parent.Add(child), S_OK);
    EXPECT_EQ(child.Add(Leaf("name", "d")), E_UNEXPECTED);
    // A null node given an operator gets a new editable body.
    QexPLMFTFilterOnAttrNodeDesc fresh;
    // Differs from Add, which a null node refuses: setting the operator is what creates the body.
    ASSERT_EQ(fresh.SetConditionalOperatorValue(Op::eNot), S_OK);
    EXPECT_EQ(fresh.Add(Leaf("name", "e")), S_OK);
    EXPECT_EQ(fresh.GetConditionalOperatorValue(), Op::eNot);
}

TEST(QexPLMFTFilterOnAttrNodeDesc, CloneMakesAnEqualTreeOfNewBodiesWithAnEditableRoot) {
    QexPLMFTFilterOnAttrNodeDesc root(Op::eOr);
    for (const char* name : {"x", "y"}) {
        QexPLMFTFilterOnAttrNodeDesc child(Op::eAnd);
        // Both leaves go in before root.Add, which would make later additions to this child fail.
        child.Add(Leaf("name", name));
        child.Add(Leaf("count", name));
        root.Add(child);
    }
    QexPLMFTFilterOnAttrNodeDesc clone;
    ASSERT_EQ(clone.Clone(root), S_OK);
    EXPECT_TRUE(clone != root);
    EXPECT_EQ(clone.GetConditionalOperatorValue(), Op::eOr);
    const auto& original = root.GetListOfIntermediateNode();
    const auto& copied = clone.GetListOfIntermediateNode();
    ASSERT_EQ(copied.Size(), 2);
    // These lists count from 1, so the bounds are 1 and Size().
    for (int i = 1; i <= 2; ++i) {
        EXPECT_TRUE(copied[i] != original[i]);
        EXPECT_EQ(copied[i].GetConditionalOperatorValue(), Op::eAnd);
        const auto& leaves = copied[i].GetListOfTerminalNode();
        ASSERT_EQ(leaves.Size(), 2);
        for (int j = 1; j <= 2; ++j) {
            const QexPLMFTFilterOnAttrDesc& from = original[i].GetListOfTerminalNode()[j];
            EXPECT_TRUE(leaves[j] != from);
            // Leaves are cloned but column descriptors are not: both trees point at the same
            // registered column.
            EXPECT_TRUE(leaves[j].GetAttr() == from.GetAttr());
            EXPECT_EQ(leaves[j].GetAnyValue(), from.GetAnyValue());
        }
    }
    // Only the root is shown to be editable. The original keeps eOr, so the two roots share no
    // operator.
    EXPECT_EQ(clone.SetConditionalOperatorValue(Op::eAnd), S_OK);
    EXPECT_EQ(root.GetConditionalOperatorValue(), Op::eOr);

    QexCheckCapture checks;
    // Clone needs a null target; this handle already holds a tree and is refused, not overwritten.
    EXPECT_EQ(clone.Clone(root), E_UNEXPECTED);
    QexPLMFTFilterOnAttrNodeDesc fromNull;
    // Cloning a null node succeeds and leaves the target null, so S_OK alone does not promise a
    // usable node.
    EXPECT_EQ(fromNull.Clone(QexPLMFTFilterOnAttrNodeDesc_Null), S_OK);
    EXPECT_TRUE(fromNull.IsNull());
}

TEST(QexPLMFTFilterOnAttrNodeDesc, TheNullNodeReadsEmptyAfterAReport) {
    QexCheckCapture checks;
    const QexPLMFTFilterOnAttrNodeDesc& null = QexPLMFTFilterOnAttrNodeDesc_Null;
    EXPECT_EQ(null.GetConditionalOperatorValue(), Op::eNone);
    EXPECT_EQ(null.GetListOfTerminalNode().Size(), 0);
    EXPECT_EQ(null.GetListOfIntermediateNode().Size(), 0);
    EXPECT_EQ(checks.Failed().size(), 3u);
}

} // namespace
