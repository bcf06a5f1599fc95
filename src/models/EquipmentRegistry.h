// The lookups that the flag and drum-set registries share: one ordered list of shared elements,
// profiles read from a folder at start, a design loaded fully by its first full lookup. The two
// registries differ in their element, folder, extension, default name and the few points their
// own classes state.
#pragma once

#include <vector>

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/sharedptr.h>
#include <wx/string.h>

template <class T, bool (T::*FullLoad)()>
class EquipmentRegistry
{
public:
    int GetCount() const { return static_cast<int>(_list.size()); }

protected:
    explicit EquipmentRegistry(const wxString& defaultName) : _defaultName(defaultName) {}
    ~EquipmentRegistry() = default;

    T* At(int index) const
    {
        return index >= 0 && index < GetCount() ? _list[static_cast<std::size_t>(index)].get() : nullptr;
    }
    T* Find(const wxString& name) const
    {
        for (const wxSharedPtr<T>& element : _list)
            if (element->GetName() == name)
                return element.get();
        return nullptr;
    }
    // The last element of that name, from the end of the list; -1 when there is none.
    int FindLast(const wxString& name) const
    {
        for (int i = GetCount() - 1; i >= 0; --i)
            if (_list[static_cast<std::size_t>(i)]->GetName() == name)
                return i;
        return -1;
    }
    // The element loaded fully (tried when it is not); null when it is absent or will not load.
    static T* Loaded(T* element)
    {
        if (element == nullptr)
            return nullptr;
        if (!element->IsLoaded())
            (element->*FullLoad)();
        return element->IsLoaded() ? element : nullptr;
    }
    static T* Profile(T* element) { return element && element->IsProfileLoaded() ? element : nullptr; }

    T* Get(int index) { return Loaded(At(index)); }
    T* Get(const wxString& name) { return Loaded(Find(name)); }
    T* GetProfile(int index) { return Profile(At(index)); }
    T* GetProfile(const wxString& name) { return Profile(Find(name)); }
    T* GetDefault()
    {
        T* element = Get(_defaultName);
        return element == nullptr && !_list.empty() ? Get(0) : element;
    }
    T* GetDefaultProfile()
    {
        T* element = GetProfile(_defaultName);
        return element == nullptr && !_list.empty() ? GetProfile(0) : element;
    }
    void Delete(int index)
    {
        if (At(index) == nullptr)
            return;
        _list[static_cast<std::size_t>(index)]->Unload();
        _list.erase(_list.begin() + index);
    }
    void Delete(const wxString& name) { Delete(FindLast(name)); }

    // Reads a profile from every file of the folder with exactly that extension, in the order the
    // listing gives, passing over the files a listed element was read from (a reading of a folder
    // read before adds its new files); an element is listed when its profile loaded and no listed
    // element of that name loads fully. Returns the paths of the files that were not listed.
    std::vector<wxString> ReadProfiles(const wxString& folder, const wxString& extension)
    {
        std::vector<wxString> rejected;
        wxDir dir(folder);
        if (!wxDir::Exists(folder) || !dir.IsOpened())
            return rejected;
        wxString file;
        for (bool more = dir.GetFirst(&file, "*." + extension, wxDIR_FILES); more; more = dir.GetNext(&file))
        {
            const wxFileName path(folder, file);
            if (path.GetExt() != extension || IsListedFrom(path))
                continue;
            wxSharedPtr<T> element(new T());
            element->LoadProfile(path);
            if (element->IsProfileLoaded() && Get(element->GetName()) == nullptr)
                _list.push_back(element);
            else
                rejected.push_back(path.GetFullPath());
        }
        return rejected;
    }

    std::vector<wxSharedPtr<T>> _list;

private:
    bool IsListedFrom(const wxFileName& path) const
    {
        for (const wxSharedPtr<T>& element : _list)
            if (element->GetFileName().SameAs(path))
                return true;
        return false;
    }

    wxString _defaultName;
};
