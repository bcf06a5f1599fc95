// Which groups give a performer its group names. A performer carries the name of every group of the
// drill that holds it and pops (the roster's named groups and each subset's groups). The lists are
// separate, so groups of one name may stand in two of them (a roster's group and a subset's, or the
// groups of two subsets): a member that leaves one of them, or sees it renamed, keeps the name while
// another group of that name holds it. Groups outside the drill's lists (copies kept by the undo
// history or by tools, temporary groups) give no name that way.
#pragma once

#include <string>

class Group;
class GroupableObject;

namespace zeq::groups
{
// A group of the drill other than leaving, named so, holds the member and gives it the name.
bool HeldByGroupNamed(const GroupableObject& member, const std::string& name, const Group* leaving = nullptr);
// The member leaves the group leaving, which gives the name: it gives the name up unless another group
// of the drill of that name holds it.
void GiveUpGroupName(GroupableObject& member, const std::string& name, const Group* leaving);
// The group renamed, which gives names, renames its member's name from to to; a member that another
// group of the drill named from holds keeps that name and takes the new one besides.
void RenameGroupName(GroupableObject& member, const std::string& from, const std::string& to,
                     const Group* renamed);
} // namespace zeq::groups
