#include "image/kxpnghuffmantreemanager.h"

#include <new>
#include <vector>

#include "base/kxprintf.h"

KxPngHuffmanTreeManager::~KxPngHuffmanTreeManager()
{
    ClearTree();
    ClearFrequencyTable();
}

void KxPngHuffmanTreeManager::ClearFrequencyTable()
{
    delete[] frequency;
    frequency = nullptr;
    nSymbol = 0;
}

void KxPngHuffmanTreeManager::ClearTree()
{
    KxPngHuffmanTree::DeleteHuffmanTree(root);
    root = nullptr;
}

KXRESULT KxPngHuffmanTreeManager::MakeTreeFromData(int count1, const unsigned int *values1, int count2, const unsigned int *values2, unsigned int largestValue)
{
    ClearTree();
    ClearFrequencyTable();
    frequency = new (std::nothrow) unsigned int[largestValue + 1]();
    if (frequency == nullptr) {
        return KXERR;
    }
    nSymbol = int(largestValue) + 1;
    for (int i = 0; i < count1; ++i) {
        if (values1[i] > largestValue) {
            KxPrintf("%s  Code data out of range.\n", "MakeTreeFromData");
            return KXERR;
        }
        ++frequency[values1[i]];
    }
    for (int i = 0; i < count2; ++i) {
        if (values2[i] > largestValue) {
            KxPrintf("%s  Code data2 out of range.\n", "MakeTreeFromData");
            return KXERR;
        }
        ++frequency[values2[i]];
    }
    return RebuildHuffmanTree();
}

KXRESULT KxPngHuffmanTreeManager::MakeTreeFromFrequencyTable(unsigned int n, const unsigned int *frequencies)
{
    ClearTree();
    ClearFrequencyTable();
    frequency = new (std::nothrow) unsigned int[n + 1];
    if (frequency == nullptr) {
        return KXERR;
    }
    nSymbol = int(n);
    for (unsigned int i = 0; i < n; ++i) {
        frequency[i] = frequencies[i];
    }
    return RebuildHuffmanTree();
}

void KxPngHuffmanTreeManager::SortFreeNode(int nNode, KxPngHuffmanTree **nodes)
{
    for (int k = 0; k + 1 < nNode; ++k) {
        for (int j = k + 1; j < nNode; ++j) {
            if (nodes[k]->weight < nodes[j]->weight) {
                KxPngHuffmanTree *swap = nodes[k];
                nodes[k] = nodes[j];
                nodes[j] = swap;
            }
        }
    }
}

// Merges the two lightest nodes until one is left. The merged node goes back into the list
// (kept heaviest first) behind the last node when that weighs at least as much, in front of
// all when it weighs at least as much as the first, else in front of the first node that
// weighs no more than it.
KXRESULT KxPngHuffmanTreeManager::RebuildHuffmanTree()
{
    ClearTree();
    std::vector<KxPngHuffmanTree *> list;
    for (int i = 0; i < nSymbol; ++i) {
        if (frequency[i] != 0) {
            KxPngHuffmanTree *leaf = new (std::nothrow) KxPngHuffmanTree;
            if (leaf == nullptr) {
                for (KxPngHuffmanTree *node : list) {
                    KxPngHuffmanTree::DeleteHuffmanTree(node);
                }
                return KXERR;
            }
            leaf->value = unsigned(i);
            leaf->weight = frequency[i];
            leaf->depth = 0;
            list.push_back(leaf);
        }
    }
    if (list.empty()) {
        return KXOK;
    }
    if (list.size() == 1) {
        root = list[0];
        root->depth = 1;
        return KXOK;
    }
    SortFreeNode(int(list.size()), list.data());
    while (list.size() > 1) {
        const size_t m = list.size();
        KxPngHuffmanTree *node = new (std::nothrow) KxPngHuffmanTree;
        if (node == nullptr) {
            for (KxPngHuffmanTree *n : list) {
                KxPngHuffmanTree::DeleteHuffmanTree(n);
            }
            return KXERR;
        }
        node->zero = list[m - 2];
        node->one = list[m - 1];
        node->weight = node->zero->weight + node->one->weight;
        node->depth = 1 + (node->zero->depth > node->one->depth ? node->zero->depth : node->one->depth);
        if (m == 2) {
            root = node;
            break;
        }
        list.resize(m - 2);
        if (list.back()->weight >= node->weight) {
            list.push_back(node);
        } else if (node->weight >= list.front()->weight) {
            list.insert(list.begin(), node);
        } else {
            size_t at = 0;
            while (list[at]->weight > node->weight) {
                ++at;
            }
            list.insert(list.begin() + long(at), node);
        }
    }
    return KXOK;
}

KXRESULT KxPngHuffmanTreeManager::ReduceTreeDepth()
{
    for (int i = 0; i < nSymbol; ++i) {
        if (frequency[i] > 1) {
            frequency[i] /= 2;
        }
    }
    return RebuildHuffmanTree();
}

KXRESULT KxPngHuffmanTreeManager::MakeCodeLengthArray(unsigned int *lengths) const
{
    for (int i = 0; i < nSymbol; ++i) {
        lengths[i] = 0;
    }
    if (root == nullptr) {
        return KXOK;
    }
    if (root->zero == nullptr && root->one == nullptr) {
        lengths[root->value] = 1;
        return KXOK;
    }
    return MakeCodeLengthArray(lengths, root, 0);
}

KXRESULT KxPngHuffmanTreeManager::MakeCodeLengthArray(unsigned int *lengths, const KxPngHuffmanTree *node, int depth) const
{
    if (node->zero == nullptr && node->one == nullptr) {
        lengths[node->value] = unsigned(depth);
        return KXOK;
    }
    if (node->zero != nullptr) {
        MakeCodeLengthArray(lengths, node->zero, depth + 1);
    }
    if (node->one != nullptr) {
        MakeCodeLengthArray(lengths, node->one, depth + 1);
    }
    return KXOK;
}

int KxPngHuffmanTreeManager::GetTreeDepth() const
{
    return root != nullptr ? root->depth : 0;
}

unsigned int KxPngHuffmanTreeManager::GetRootWeight() const
{
    return root != nullptr ? root->weight : 0;
}

void KxPngHuffmanTreeManager::PrintInfo() const
{
    if (root != nullptr) {
        KxPrintf("Max depth=%d\n", root->depth);
        KxPrintf("Root Weight=%d\n", int(root->weight));
    }
}
