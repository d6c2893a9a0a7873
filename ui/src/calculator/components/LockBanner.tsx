// The banner of a locked calculation, or of its quantity-editing mode.

import { Button } from '../../shell/ui/Button';

export interface LockBannerProps {
  editing: boolean;
  canSave: boolean;
  onCancel: () => void;
  onSave: () => void;
}

export function LockBanner({ editing, canSave, onCancel, onSave }: LockBannerProps) {
  if (editing) {
    return (
      <div className="flex flex-wrap items-center justify-between gap-3 rounded-2xl border border-amber-400/40 bg-amber-950/30 p-4" data-testid="edit-banner">
        <div>
          <p className="font-bold text-amber-100">📝 Режим редактирования количества</p>
          <p className="text-sm text-amber-100/80">
            Вы можете отредактировать количество выданных предметов ниже. После завершения нажмите «Сохранить».
          </p>
        </div>
        <div className="flex gap-2">
          <Button variant="secondary" onClick={onCancel}>Отмена ❌</Button>
          {canSave && <Button onClick={onSave}>Сохранить 💾</Button>}
        </div>
      </div>
    );
  }
  return (
    <div className="rounded-2xl border border-indigo-400/40 bg-indigo-950/40 p-4" data-testid="lock-banner">
      <p className="font-bold text-indigo-100">🔒 Расчет выполнен и зафиксирован</p>
      <p className="text-sm text-indigo-100/80">
        Изменения заблокированы во избежание ошибок. Для редактирования количества предметов нажмите на иконку карандаша рядом с сотрудником в архиве.
      </p>
    </div>
  );
}
