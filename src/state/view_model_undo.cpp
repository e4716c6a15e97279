#include "document_history.h"
#include "ssh_config_view_model.h"

// Called before the editors' signals are passed on: a step must see the selection as it was before
// the change, not as a view moved it when its row went away.
void SSHConfigViewModel::setUpHistory() {
    m_configHistory = new ConfigHistory(
        m_config, {[this] { return m_documentDirty; }, [this](bool dirty) { setDocumentDirty(dirty); }}, this);
    QObject::connect(this, &SSHConfigViewModel::documentDirtyChanged, m_configHistory,
                     &DocumentHistory::dirtyFlagChanged);
    m_knownHostsHistory = new KnownHostsHistory(
        m_knownHosts,
        {[this] { return m_knownHosts->isDirty(); }, [this](bool dirty) { m_knownHosts->setEdited(dirty); }}, this);
    QObject::connect(m_knownHosts, &KnownHostsEditor::dirtyChanged, m_knownHostsHistory,
                     &DocumentHistory::dirtyFlagChanged);
}

QUndoStack* SSHConfigViewModel::configUndoStack() const {
    return m_configHistory->stack();
}

QUndoStack* SSHConfigViewModel::knownHostsUndoStack() const {
    return m_knownHostsHistory->stack();
}
