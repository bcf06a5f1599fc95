/*
 * Asks the prompt service for an existing file, starting in the music folder, and returns its
 * answer unchanged.
 */
#include "frame/MusicFileChoice.h"

#include <wx/filedlg.h>
#include <wx/intl.h>

#include "foundation/MiscFiles.h"
#include "platform/PromptService.h"

wxString ChooseMusicFileToOpen(wxWindow* parent)
{
    PromptFileRequest request;
    request.parent = parent;
    request.title = _("Choose a music file to open");
    request.folder = zeq::misc::GetMusicDir(true);
    request.filter = _("MP3 (*.mp3)|*.mp3|WAV (*.wav)|*.wav|All Files (*.*)|*.*");
    // Together these refuse a typed name that does not exist.
    request.style = wxFD_OPEN | wxFD_FILE_MUST_EXIST;
    return PromptService::Instance().ChooseFile(request);
}
