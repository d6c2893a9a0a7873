// The roster workspace: its frame with the workspace navigation around the page of the current section.
// Every roster page is here: the dashboard, the register, the schedule, the assignments, the timesheet, the
// archive and the settings.
// The pages are part of this route's chunk (the route itself loads lazily), so one prefetch of the workspace
// brings every page; the spreadsheet libraries stay behind dynamic imports until a file is read or written.
import { RosterFrame } from './frame/RosterFrame';
import DashboardPage from './dashboard/DashboardPage';
import WorkersPage from './workers/WorkersPage';
import SchedulePage from './schedule/SchedulePage';
import SettingsPage from './settings/SettingsPage';
import TimesheetPage from './timesheet/TimesheetPage';
import AssignmentsPage from './assignments/AssignmentsPage';
import ArchivePage from './archive/ArchivePage';

export type RosterSection = 'dashboard' | 'workers' | 'schedule' | 'assignments' | 'timesheet' | 'archive' | 'settings';

function SectionPage({ section }: { section: RosterSection }) {
  switch (section) {
    case 'workers': return <WorkersPage />;
    case 'schedule': return <SchedulePage />;
    case 'settings': return <SettingsPage />;
    case 'timesheet': return <TimesheetPage />;
    case 'archive': return <ArchivePage />;
    case 'dashboard': return <DashboardPage />;
    case 'assignments': return <AssignmentsPage />;
  }
}

export default function RosterWorkspace({ section }: { section: RosterSection }) {
  return (
    <RosterFrame>
      <SectionPage section={section} />
    </RosterFrame>
  );
}
