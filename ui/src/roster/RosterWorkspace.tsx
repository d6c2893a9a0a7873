// The roster workspace. Its screens come in a later build; until then every route shows that it is being prepared.
import { Clock } from 'lucide-react';
import { WorkspacePreparing } from '../shell/layout/WorkspacePreparing';

export type RosterSection = 'dashboard' | 'workers' | 'schedule' | 'assignments' | 'timesheet' | 'archive' | 'settings';

const SECTION_TITLES: Record<RosterSection, string> = {
  dashboard: 'Обзор',
  workers: 'Сотрудники',
  schedule: 'График',
  assignments: 'Разнарядки',
  timesheet: 'Табель',
  archive: 'Архив',
  settings: 'Настройки',
};

export default function RosterWorkspace({ section }: { section: RosterSection }) {
  return (
    <WorkspacePreparing
      icon={Clock}
      number="02"
      workspace="Учёт рабочего времени"
      section={SECTION_TITLES[section]}
      accent="#5eead4"
      description="Здесь будут список осуждённых отряда хозяйственного обслуживания, графики смен, ежедневные разнарядки и табель учёта рабочего времени. Пока воспользуйтесь калькулятором компенсаций."
    />
  );
}
