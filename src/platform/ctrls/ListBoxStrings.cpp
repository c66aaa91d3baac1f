/*
 * Presents the items of a list or combo box as TStrings by sending the control the messages in a
 * TItemMessages table, one table for each kind of control. Count, texts and objects are read with
 * the table's query messages, and changes are made with its add, insert, delete and reset
 * messages. Negative answers become exceptions. Objects travel as item data, so Put rewrites an
 * item by deleting it and inserting it again with its object.
 */
#include "platform/ctrls/ListBoxStrings.h"

#include "platform/ctrls/CommonControls.h"
#include "platform/vcl/Errors.h"

#include <string>

namespace tovrel {

// The values are assigned in the order of TItemMessages' fields, so each list must follow that
// order.
const TItemMessages kListBoxItemMessages{LB_ADDSTRING, LB_INSERTSTRING, LB_DELETESTRING, LB_RESETCONTENT, LB_GETCOUNT,
                                         LB_GETTEXT,   LB_GETTEXTLEN,   LB_GETITEMDATA,  LB_SETITEMDATA};
const TItemMessages kComboBoxItemMessages{CB_ADDSTRING, CB_INSERTSTRING, CB_DELETESTRING, CB_RESETCONTENT, CB_GETCOUNT,
                                          CB_GETLBTEXT, CB_GETLBTEXTLEN, CB_GETITEMDATA,  CB_SETITEMDATA};

int TItemStrings::Count() const
{
    return int(Send(messages_.GetCount, 0, 0));
}

std::string TItemStrings::Get(int index) const
{
    // The length is asked for first so that the buffer can hold the text and its terminating null;
    // that null is then cut off by the resize.
    const LRESULT length = Send(messages_.GetTextLen, WPARAM(index), 0);
    if (length < 0)
        ListIndexError(index);
    std::string text(std::size_t(length) + 1, '\0');
    Send(messages_.GetText, WPARAM(index), ToLParam(text.data()));
    text.resize(std::size_t(length));
    return text;
}

void TItemStrings::Put(int index, const std::string& text)
{
    // The object is read before the delete, so the new text goes back in at the same index with
    // the same item data.
    TObject* object = GetObject(index);
    Delete(index);
    InsertObject(index, text, object);
}

TObject* TItemStrings::GetObject(int index) const
{
    CheckIndex(index);
    return reinterpret_cast<TObject*>(Send(messages_.GetItemData, WPARAM(index), 0));
}

void TItemStrings::PutObject(int index, TObject* object)
{
    CheckIndex(index);
    Send(messages_.SetItemData, WPARAM(index), ToLParam(object));
}

int TItemStrings::Add(const std::string& text)
{
    const LRESULT index = Send(messages_.AddString, 0, ToLParam(text.c_str()));
    // A negative reply from the control, such as LB_ERR, is raised as an error instead of being
    // returned as an index.
    if (index < 0)
        throw EInvalidOperation("Cannot add the item");
    return int(index);
}

void TItemStrings::Insert(int index, const std::string& text)
{
    // An index equal to Count() is accepted and appends.
    if (index < 0 || index > Count())
        ListIndexError(index);
    if (Send(messages_.InsertString, WPARAM(index), ToLParam(text.c_str())) < 0)
        throw EInvalidOperation("Cannot insert the item");
}

void TItemStrings::Delete(int index)
{
    CheckIndex(index);
    Send(messages_.DeleteString, WPARAM(index), 0);
}

void TItemStrings::Clear()
{
    Send(messages_.ResetContent, 0, 0);
}

} // namespace tovrel
