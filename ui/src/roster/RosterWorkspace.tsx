// The roster workspace: its frame with the workspace navigation around the page of the current section.
// The register, the schedule, the assignments, the timesheet and the settings are here; the dashboard and the
// archive come later.
// The pages are part of this route's chunk (the route itself loads lazily), so one prefetch of the workspace
// brings every page; the spreadsheet libraries stay behind dynamic imports until a file is read or written.
import { Archive, LayoutDashboard } from 'lucide-react';
import { RosterFrame } from './frame/RosterFrame';
import { SectionPreparing } from './frame/SectionPreparing';
import WorkersPage from './workers/WorkersPage';
import SchedulePage from './schedule/SchedulePage';
import SettingsPage from './settings/SettingsPage';
import TimesheetPage from './timesheet/TimesheetPage';
import AssignmentsPage from './assignments/AssignmentsPage';

export type RosterSection = 'dashboard' | 'workers' | 'schedule' | 'assignments' | 'timesheet' | 'archive' | 'settings';

function SectionPage({ section }: { section: RosterSection }) {
  switch (section) {
    case 'workers': return <WorkersPage />;
    case 'schedule': return <SchedulePage />;
    case 'settings': return <SettingsPage />;
    case 'timesheet': return <TimesheetPage />;
    case 'dashboard':
      return <SectionPreparing icon={LayoutDashboard} title="Учет рабочего времени осужденных" description="Здесь появится сводка на сегодня: сколько человек вышли в смену, на выходном, в отпуске и на больничном, движение за месяц и краткое руководство. Справочник осужденных и график смен уже работают." />;
    case 'assignments': return <AssignmentsPage />;
    case 'archive':
      return <SectionPreparing icon={Archive} title="Архив версий" description="Здесь появится архив замороженных табелей и графиков." />;
  }
}

export default function RosterWorkspace({ section }: { section: RosterSection }) {
  return (
    <RosterFrame>
      <SectionPage section={section} />
    </RosterFrame>
  );
}
