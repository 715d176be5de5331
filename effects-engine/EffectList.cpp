/*
 * Keeps effects in a singly linked list that owns them, with each effect's number equal to its
 * position. Append, Remove and Exchange maintain that numbering, which lookups and the cursor rely
 * on. Next walks from wherever the cursor stands, so a walk begins with Restart; appending to an
 * empty list does not set the cursor.
 */
#include "EffectList.h"

#include <new>
#include <utility>

CEffectList::~CEffectList()
{
    while (m_pHead) {
        Node* next = m_pHead->next;
        delete m_pHead;
        m_pHead = next;
    }
}

int16_t CEffectList::Append(std::unique_ptr<CEffect> effect)
{
    if (m_nCount == INT16_MAX)
        return -1;
    Node* node = new (std::nothrow) Node;
    if (!node)
        return -1;
    // The count before the append is the new last position. On the early returns above, the
    // by-value pointer still owns the effect and deletes it.
    effect->SetNumber(m_nCount);
    node->effect = std::move(effect);
    Node** link = &m_pHead;
    while (*link)
        link = &(*link)->next;
    *link = node;
    return m_nCount++;
}

CEffectList::Node* CEffectList::NodeAt(int16_t number) const
{
    for (Node* node = m_pHead; node; node = node->next) {
        if (node->effect->GetNumber() == number)
            return node;
    }
    return nullptr;
}

CEffect* CEffectList::Find(int16_t number) const
{
    Node* node = NodeAt(number);
    return node ? node->effect.get() : nullptr;
}

bool CEffectList::Remove(int16_t number)
{
    // Pointing at the link rather than the node lets the head be unlinked like any other node.
    Node** link = &m_pHead;
    while (*link && (*link)->effect->GetNumber() != number)
        link = &(*link)->next;
    Node* removed = *link;
    if (!removed)
        return false;
    *link = removed->next;
    delete removed;
    --m_nCount;
    // The link now leads to the removed node's successor, so removing 1 from 0, 1, 2, 3 turns 2
    // and 3 into 1 and 2.
    for (Node* node = *link; node; node = node->next)
        node->effect->SetNumber(int16_t(node->effect->GetNumber() - 1));
    // The cursor may still point at the deleted node until this resets it.
    Restart();
    return true;
}

void CEffectList::MoveForward(int16_t number)
{
    if (m_nCount < 2 || number <= 0 || number >= m_nCount)
        return;
    Node* before = NodeAt(int16_t(number - 1));
    if (before && before->next)
        Exchange(before, before->next);
}

void CEffectList::MoveBack(int16_t number)
{
    if (m_nCount < 2 || number < 0 || number >= m_nCount - 1)
        return;
    Node* node = NodeAt(number);
    if (node && node->next)
        Exchange(node, node->next);
}

void CEffectList::Exchange(Node* first, Node* second)
{
    const int16_t number = first->effect->GetNumber();
    // Nodes stay linked as they were and only their effects trade places, so no links need repair.
    std::swap(first->effect, second->effect);
    first->effect->SetNumber(number);
    second->effect->SetNumber(int16_t(number + 1));
    Restart();
}

void CEffectList::Restart()
{
    m_pCursor = m_pHead;
    m_nWindowLow = kFirstProcessed;
    m_nWindowHigh = kLastProcessed;
}

CEffect* CEffectList::Next()
{
    while (m_pCursor) {
        CEffect* effect = m_pCursor->effect.get();
        // Advanced before the number test, so skipped effects are passed too: with 20 effects, 0
        // to 16 are yielded, then null.
        m_pCursor = m_pCursor->next;
        const int16_t number = effect->GetNumber();
        if (number >= m_nWindowLow && number <= m_nWindowHigh)
            return effect;
    }
    return nullptr;
}
